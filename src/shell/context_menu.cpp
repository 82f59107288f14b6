#include "shell/context_menu.h"

#include "core/number_format.h"
#include "shell/address_box.h"
#include "shell/commands.h"
#include "shell/listing_navigation.h"
#include "shell/steering_file.h"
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

constexpr char kTestCaption[] = "Test";
// What the "Test" box shows when the list has no selected line, rather than an empty box.
constexpr char kNoLineSelected[] = "(keine Zeile ausgew\344hlt)";

// What an item does; false when the Listing is to stay as it is.
using CarryOut = bool (*)(ViewState& state, WindowPort& window, const MarkedLines& marked);
// Whether an item carries the check mark.
using Checked = bool (*)(const ViewState& state);

bool AsciiColumn(ViewState& state, WindowPort&, const MarkedLines&) { return (state.HexRightColumn = 0, true); }
bool ChecksumColumn(ViewState& state, WindowPort&, const MarkedLines&) { return (state.HexRightColumn = 1, true); }
bool BlankAfterKeyword(ViewState& state, WindowPort&, const MarkedLines&) {
  return (state.BlankAfterKeyword = 1, true);
}
bool NoBlankAfterKeyword(ViewState& state, WindowPort&, const MarkedLines&) {
  return (state.BlankAfterKeyword = 0, true);
}
bool SeparatorsOn(ViewState& state, WindowPort&, const MarkedLines&) { return (state.SeparatorLines = 1, true); }
bool SeparatorsOff(ViewState& state, WindowPort&, const MarkedLines&) { return (state.SeparatorLines = 0, true); }
bool ToggleAnalysis(ViewState& state, WindowPort&, const MarkedLines&) {
  return (state.AnalyseFlow = !state.AnalyseFlow, true);
}

bool AskDisplayAddress(ViewState& state, WindowPort& window, const MarkedLines&) {
  const std::optional<std::uint16_t> address = AskHexAddress(window);
  if (!address) return false;
  state.DisplayAddress = *address;
  return true;
}

bool ShowSelectedLine(ViewState& state, WindowPort& window, const MarkedLines&) {
  const int selected = state.Lines.SelectedLine();
  const std::string text =
      selected == Listing::kNoSelection ? kNoLineSelected : std::string(state.Lines.LineAt(selected));
  window.ShowMessage({text, kTestCaption, MessageButtons::Ok, MessageOwner::MainWindow});
  return true;
}

// The analysis goes on with one more entry, proposed at the selected line.
bool AskEntry(ViewState& state, WindowPort& window, const MarkedLines&) {
  const std::optional<std::uint16_t> selected = SelectedAddress(state);
  const std::optional<std::uint16_t> entry =
      AskHexAddress(window, kEntryCaption, selected ? FormatHex4(*selected) : std::string("E000"));
  if (!entry) return false;
  AddEntry(state.Steering, *entry);
  state.AnalyseFlow = true;
  return true;
}

// The marked lines' bytes become a block of the kind, and the analysis shows it.
template <BlockKind kKind>
bool MarkAs(ViewState& state, WindowPort&, const MarkedLines& marked) {
  const std::optional<AddressSpan> span = SpanOfLines(state, marked.first, marked.last);
  if (!span) return false;
  MarkBlock(state.Steering, kKind, span->first, span->last);
  state.AnalyseFlow = true;
  return true;
}

std::string_view NameOf(const UserSteering& steering, std::uint16_t address) {
  for (const UserLabel& label : steering.labels) {
    if (label.address == address) return label.name;
  }
  return {};
}

bool AskName(ViewState& state, WindowPort& window, const MarkedLines&) {
  const std::optional<std::uint16_t> address = SelectedAddress(state);
  if (!address) return false;
  const std::optional<std::string> name = window.AskText(
      {kNameLabelCaption, "Name f\374r " + FormatHex4(*address) + "h:", std::string(NameOf(state.Steering, *address))});
  if (!name) return false;
  std::string_view trimmed = *name;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  if (!trimmed.empty() && !IsUserSymbol(trimmed)) {
    window.ShowMessage({"Marke " + std::string(trimmed) + " ist kein g\374ltiger Name", kNameLabelCaption,
                        MessageButtons::Ok, MessageOwner::MainWindow});
    return false;
  }
  for (const UserLabel& label : state.Steering.labels) {
    if (label.address != *address && !trimmed.empty() && SameUserSymbol(label.name, trimmed)) {
      window.ShowMessage({"Marke " + std::string(trimmed) + " ist schon an " + FormatHex4(label.address) + "h vergeben",
                          kNameLabelCaption, MessageButtons::Ok, MessageOwner::MainWindow});
      return false;
    }
  }
  NameAddress(state.Steering, *address, std::string(trimmed));
  state.AnalyseFlow = true;
  return true;
}

bool AskComment(ViewState& state, WindowPort& window, const MarkedLines&) {
  const std::optional<std::uint16_t> address = SelectedAddress(state);
  if (!address) return false;
  std::string preset;
  for (const UserComment& comment : state.Steering.comments) {
    if (comment.address == *address) preset = comment.text;
  }
  const std::optional<std::string> text =
      window.AskText({kCommentCaption, "Kommentar zu " + FormatHex4(*address) + "h:", preset});
  if (!text) return false;
  CommentAddress(state.Steering, *address, *text);
  state.AnalyseFlow = true;
  return true;
}

// Items 2001 and 2002 are a pair of radio choices: 2001 is checked when its
// working copy says so, 2002 for every other value.
bool AsciiShown(const ViewState& state) { return !ChecksumColumnOn(state); }
bool ChecksumShown(const ViewState& state) { return ChecksumColumnOn(state); }
bool BlankShown(const ViewState& state) { return BlankAfterKeywordOn(state); }
bool NoBlankShown(const ViewState& state) { return !BlankAfterKeywordOn(state); }
bool SeparatorsShown(const ViewState& state) { return quarnel::SeparatorsOn(state); }
bool NoSeparatorsShown(const ViewState& state) { return !quarnel::SeparatorsOn(state); }
bool AnalysisOn(const ViewState& state) { return state.AnalyseFlow; }

// One row per item of every group, top to bottom; id 0 is a separator.
struct ContextItem {
  MenuGroup group;
  int id;
  const char* text;
  CarryOut carryOut = nullptr;
  Checked checked = nullptr;
  bool analysis = false;   // shown and carried out only where the program-flow analysis is offered
  bool onAddress = false;  // shown only where the selected line shows an address
};

using enum MenuGroup;
// clang-format off
constexpr ContextItem kContextItems[] = {
    // group     id                 text                                         carry out            checked            analysis
    {HexDump,    command::Context1, "ASCII",                                     AsciiColumn,         AsciiShown},
    {HexDump,    0,                 ""},
    {HexDump,    command::Context2, "Zeilenpr\374fsumme",                        ChecksumColumn,      ChecksumShown},
    {HexDump,    0,                 ""},
    {HexDump,    command::Context3, "Anfangsadresse der Anzeige setzen",         AskDisplayAddress,   nullptr,},
    {Basic,      command::Context1, "Leerzeichen nach Token",                    BlankAfterKeyword,   BlankShown},
    {Basic,      command::Context2, "keine Leerzeichen",                         NoBlankAfterKeyword, NoBlankShown},
    {Basic,      0,                 ""},
    {Reassembly, command::Context1, "Trennlinien nach JMP, RET, ...",            SeparatorsOn,        SeparatorsShown},
    {Reassembly, command::Context2, "keine Trennlinien",                         SeparatorsOff,       NoSeparatorsShown},
    {Reassembly, 0,                 ""},
    {Reassembly, command::Context3, "Anfangsadresse f\374r Reassemblieren setzen (nicht bei z80)",
                                                                                 AskDisplayAddress,   nullptr,},
    {Reassembly, 0,                 ""},
    {Reassembly, command::Context4, "Zeile anzeigen",                            ShowSelectedLine},
    {Reassembly, 0,                 "",                                          nullptr,             nullptr,           true},
    {Reassembly, command::Context5, "Programmfluss analysieren",                 ToggleAnalysis,      AnalysisOn,        true},
    {Reassembly, 0,                 "",                                          nullptr,             nullptr,           true},
    {Reassembly, command::MarkAsCode,  "Als Code",                               MarkAs<BlockKind::Code>,  nullptr,      true},
    {Reassembly, command::MarkAsData,  "Als Daten",                              MarkAs<BlockKind::Data>,  nullptr,      true},
    {Reassembly, command::MarkAsText,  "Als Text",                               MarkAs<BlockKind::Text>,  nullptr,      true},
    {Reassembly, command::MarkAsWords, "Als Worttabelle",                        MarkAs<BlockKind::Words>, nullptr,      true},
    {Reassembly, command::NameLabel,   "Marke benennen\205",                     AskName,             nullptr,           true,    true},
    {Reassembly, command::CommentLine, "Kommentar\205",                          AskComment,          nullptr,           true,    true},
    {Reassembly, command::Context6, "Einsprung hinzuf\374gen\205",               AskEntry,            nullptr,           true},
};
// clang-format on

// Whether the command is one of the analysis items, which count only where the menu offers them.
constexpr bool IsAnalysisItem(int id) {
  for (const ContextItem& item : kContextItems) {
    if (item.id == id && item.analysis) return true;
  }
  return false;
}

const ContextItem* ItemOf(MenuGroup group, int id) {
  for (const ContextItem& item : kContextItems) {
    if (item.group == group && item.id == id) return &item;
  }
  return nullptr;
}

MenuGroup MenuGroupOf(const ViewState& state) {
  if (!state.File.Loaded) return NoView;
  if (state.CurrentView == ViewMode::HexDump) return HexDump;
  if (state.CurrentView != ViewMode::TextView) return NoView;
  for (const KindGroup& row : kTextViewGroups) {
    if (row.kind == state.CurrentKind) return row.group;
  }
  return NoOptions;
}

// What choosing the item does, as a screen reader tells it: an item without a
// check mark is an action; the analysis is a switch of its own; every other
// marked item is one of a pair of choices.
MenuItemKind KindOf(const ContextItem& item) {
  if (item.checked == nullptr) return MenuItemKind::Action;
  return item.carryOut == ToggleAnalysis ? MenuItemKind::Switch : MenuItemKind::Choice;
}

}  // namespace

ContextMenu BuildContextMenu(const ViewState& state) {
  const MenuGroup group = MenuGroupOf(state);
  ContextMenu menu;
  for (const ContextItem& item : kContextItems) {
    if (item.group != group || (item.analysis && !state.FlowAnalysisOffered)) continue;
    if (item.onAddress && !SelectedAddress(state)) continue;
    menu.items.push_back({item.id, item.text, item.checked != nullptr && item.checked(state), KindOf(item)});
  }
  return menu;
}

void ShowPendingContextMenu(std::optional<ContextMenu>& pending, WindowPort& window, ScreenPoint at) {
  if (pending && !pending->items.empty()) window.ShowContextMenu(*pending, at);
  pending.reset();
}

void OnContextCommand(ViewState& state, ViewHost& host, WindowPort& window, int id, std::optional<MarkedLines> marked) {
  const MenuGroup group = MenuGroupOf(state);
  if (group == NoView || !command::IsContextCommand(id)) return;
  const ContextItem* item = ItemOf(group, id);
  if (IsAnalysisItem(id) && (!state.FlowAnalysisOffered || item == nullptr)) return;
  // A number the group has no item for changes nothing, but the view is built again.
  if (!marked) {
    const int selected = state.Lines.SelectedLine();
    const std::size_t line = selected == Listing::kNoSelection ? 0 : static_cast<std::size_t>(selected);
    marked = MarkedLines{line, line};
  }
  if (item != nullptr && item->carryOut != nullptr && !item->carryOut(state, window, *marked)) return;
  BuildView(state, host, state.CurrentKind, state.CurrentView);
}

int AddressBoxCommand(const ViewState& state) {
  const MenuGroup group = MenuGroupOf(state);
  for (const ContextItem& item : kContextItems) {
    if (item.group == group && item.carryOut == AskDisplayAddress) return item.id;
  }
  return 0;
}

}  // namespace quarnel
