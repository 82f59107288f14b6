#include "shell/context_menu.h"

#include <array>
#include <iterator>

#include "shell/address_box.h"
#include "shell/commands.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

// The forms the context menu takes; each state of view and kind gets one.
enum class MenuGroup {
  NoView,      // no file shown: no items, no command does anything
  HexDump,     // view 1, any kind
  Basic,       // view 2, kinds 4 and 5
  Reassembly,  // view 2, kinds 0, 6, 7 and 8
  NoOptions,   // view 2, the text kinds and any other: no items, but a rebuild
};

struct KindGroup {
  FileKind kind;
  MenuGroup group;
};

// The text view's form by kind, in the order of the kind codes.
constexpr KindGroup kTextViewGroups[] = {
    {FileKind::KindUnknown, MenuGroup::Reassembly},            // 0, reassembled on request
    {FileKind::KindPlainText, MenuGroup::NoOptions},           // 1
    {FileKind::KindPackedText, MenuGroup::NoOptions},          // 2
    {FileKind::KindEdasSource, MenuGroup::NoOptions},          // 3
    {FileKind::KindBasic, MenuGroup::Basic},                   // 4
    {FileKind::KindBasicAsCode, MenuGroup::Basic},             // 5
    {FileKind::KindCodeWithFrame, MenuGroup::Reassembly},      // 6
    {FileKind::KindCodeWithAutostart, MenuGroup::Reassembly},  // 7
    {FileKind::KindCode, MenuGroup::Reassembly},               // 8
    {FileKind::KindPackedTextFound, MenuGroup::NoOptions},     // 21
};

struct MenuRow {
  MenuGroup group;
  int id;  // 0: a separator
  const char* text;
  bool analysis = false;  // shown only where the program-flow analysis is offered
};

// Every group's items, top to bottom.
constexpr MenuRow kMenuRows[] = {
    {MenuGroup::HexDump, command::Context1, "ASCII"},
    {MenuGroup::HexDump, 0, ""},
    {MenuGroup::HexDump, command::Context2, "Zeilenpr\374fsumme"},
    {MenuGroup::HexDump, 0, ""},
    {MenuGroup::HexDump, command::Context3, "Anfangsadresse der Anzeige setzen"},
    {MenuGroup::Basic, command::Context1, "Leerzeichen nach Token"},
    {MenuGroup::Basic, command::Context2, "keine Leerzeichen"},
    {MenuGroup::Basic, 0, ""},
    {MenuGroup::Reassembly, command::Context1, "Trennlinien nach JMP, RET, ..."},
    {MenuGroup::Reassembly, command::Context2, "keine Trennlinien"},
    {MenuGroup::Reassembly, 0, ""},
    {MenuGroup::Reassembly, command::Context3, "Anfangsadresse f\374r Reassemblieren setzen (nicht bei z80)"},
    {MenuGroup::Reassembly, 0, ""},
    {MenuGroup::Reassembly, command::Context4, "Zeile anzeigen"},
    {MenuGroup::Reassembly, 0, "", true},
    {MenuGroup::Reassembly, command::Context5, "Programmfluss analysieren", true},
    {MenuGroup::Reassembly, command::Context6, "Einsprung hinzuf\374gen\205", true},
};

// Whether the command is one of the analysis items, which count only where the menu offers them.
constexpr bool IsAnalysisItem(int id) {
  for (const MenuRow& row : kMenuRows) {
    if (row.id == id && row.analysis) return true;
  }
  return false;
}

constexpr bool GroupHasItem(MenuGroup group, int id) {
  for (const MenuRow& row : kMenuRows) {
    if (row.group == group && row.id == id) return true;
  }
  return false;
}

enum class ContextAction {
  Nothing,
  AsciiColumn,          // HexRightColumn 0
  ChecksumColumn,       // HexRightColumn 1
  BlankAfterKeyword,    // BlankAfterKeyword 1
  NoBlankAfterKeyword,  // BlankAfterKeyword 0
  SeparatorsOn,         // SeparatorLines 1
  SeparatorsOff,        // SeparatorLines 0
  AskDisplayAddress,    // the address box for DisplayAddress
  ShowSelectedLine,     // the "Test" box
  ToggleAnalysis,       // AnalyseFlow on or off
  AskEntry,             // the address box for one more entry; the analysis goes on
};

constexpr int kContextCommands = command::Context6 - command::Context1 + 1;

struct CommandRow {
  MenuGroup group;
  std::array<ContextAction, kContextCommands> actions;  // 2001 to 2004
};

using enum ContextAction;
constexpr CommandRow kCommandRows[] = {
    {MenuGroup::HexDump, {AsciiColumn, ChecksumColumn, AskDisplayAddress, Nothing, Nothing, Nothing}},
    {MenuGroup::Basic, {BlankAfterKeyword, NoBlankAfterKeyword, Nothing, Nothing, Nothing, Nothing}},
    {MenuGroup::Reassembly,
     {SeparatorsOn, SeparatorsOff, AskDisplayAddress, ShowSelectedLine, ToggleAnalysis, AskEntry}},
    {MenuGroup::NoOptions, {Nothing, Nothing, Nothing, Nothing, Nothing, Nothing}},
};
static_assert(std::size(kCommandRows) == 4, "one row for every group that shows a view");

constexpr char kTestCaption[] = "Test";
// What the "Test" box shows when the list has no selected line, rather than an empty box.
constexpr char kNoLineSelected[] = "(keine Zeile ausgew\344hlt)";

MenuGroup MenuGroupOf(const ViewState& state) {
  if (!state.File.Loaded) return MenuGroup::NoView;
  if (state.CurrentView == ViewMode::HexDump) return MenuGroup::HexDump;
  if (state.CurrentView != ViewMode::TextView) return MenuGroup::NoView;
  for (const KindGroup& row : kTextViewGroups) {
    if (row.kind == state.CurrentKind) return row.group;
  }
  return MenuGroup::NoOptions;
}

// Items 2001 and 2002 are a pair of radio choices: 2001 is checked when its
// working copy says so, 2002 for every other value.
bool FirstChoiceChecked(const ViewState& state, MenuGroup group) {
  switch (group) {
    case MenuGroup::HexDump: return !ChecksumColumnOn(state);
    case MenuGroup::Basic: return BlankAfterKeywordOn(state);
    case MenuGroup::Reassembly: return quarnel::SeparatorsOn(state);
    default: return false;
  }
}

bool ItemChecked(const ViewState& state, int id, bool firstChoice) {
  if (id == command::Context1) return firstChoice;
  if (id == command::Context2) return !firstChoice;
  if (id == command::Context5) return state.AnalyseFlow;
  return false;
}

// Items 2001 and 2002 are the pair of choices above; 2005 switches the analysis.
MenuItemKind ItemKind(int id) {
  if (id == command::Context1 || id == command::Context2) return MenuItemKind::Choice;
  if (id == command::Context5) return MenuItemKind::Switch;
  return MenuItemKind::Action;
}

ContextAction ActionFor(MenuGroup group, int id) {
  for (const CommandRow& row : kCommandRows) {
    if (row.group == group) return row.actions[static_cast<std::size_t>(id - command::Context1)];
  }
  return Nothing;
}

void ShowSelectedLineBox(const ViewState& state, WindowPort& window) {
  const int selected = state.Lines.SelectedLine();
  const std::string text =
      selected == Listing::kNoSelection ? kNoLineSelected : std::string(state.Lines.LineAt(selected));
  window.ShowMessage({text, kTestCaption, MessageButtons::Ok, MessageOwner::MainWindow});
}

// Carries the action out; false when the Listing is to stay as it is.
bool CarryOut(ContextAction action, ViewState& state, WindowPort& window) {
  switch (action) {
    case AsciiColumn: state.HexRightColumn = 0; break;
    case ChecksumColumn: state.HexRightColumn = 1; break;
    case BlankAfterKeyword: state.BlankAfterKeyword = 1; break;
    case NoBlankAfterKeyword: state.BlankAfterKeyword = 0; break;
    case SeparatorsOn: state.SeparatorLines = 1; break;
    case SeparatorsOff: state.SeparatorLines = 0; break;
    case AskDisplayAddress: {
      const std::optional<std::uint16_t> address = AskHexAddress(window);
      if (!address) return false;
      state.DisplayAddress = *address;
      break;
    }
    case ShowSelectedLine: ShowSelectedLineBox(state, window); break;
    case ToggleAnalysis: state.AnalyseFlow = !state.AnalyseFlow; break;
    case AskEntry: {
      const std::optional<std::uint16_t> entry = AskHexAddress(window);
      if (!entry) return false;
      state.UserEntries.push_back(*entry);
      state.AnalyseFlow = true;
      break;
    }
    case Nothing: break;
  }
  return true;
}

}  // namespace

ContextMenu BuildContextMenu(const ViewState& state) {
  const MenuGroup group = MenuGroupOf(state);
  const bool firstChoice = FirstChoiceChecked(state, group);
  ContextMenu menu;
  for (const MenuRow& row : kMenuRows) {
    if (row.group != group || (row.analysis && !state.FlowAnalysisOffered)) continue;
    menu.items.push_back({row.id, row.text, ItemChecked(state, row.id, firstChoice), ItemKind(row.id)});
  }
  return menu;
}

void ShowPendingContextMenu(std::optional<ContextMenu>& pending, WindowPort& window, ScreenPoint at) {
  if (pending && !pending->items.empty()) window.ShowContextMenu(*pending, at);
  pending.reset();
}

void OnContextCommand(ViewState& state, ViewHost& host, WindowPort& window, int id) {
  const MenuGroup group = MenuGroupOf(state);
  if (group == MenuGroup::NoView || !command::IsContextCommand(id)) return;
  if (IsAnalysisItem(id) && (!state.FlowAnalysisOffered || !GroupHasItem(group, id))) return;
  if (!CarryOut(ActionFor(group, id), state, window)) return;
  BuildView(state, host, state.CurrentKind, state.CurrentView);
}

int AddressBoxCommand(const ViewState& state) {
  const MenuGroup group = MenuGroupOf(state);
  if (group == MenuGroup::NoView) return 0;
  for (int id = command::Context1; id <= command::Context4; ++id) {
    if (ActionFor(group, id) == AskDisplayAddress) return id;
  }
  return 0;
}

}  // namespace quarnel
