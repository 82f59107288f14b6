/*
 * Maps command ids to what the main window's commands do. FindMainCommand returns a row of a
 * constant table, and a ChangeState row carries a function that edits the ViewState it is given;
 * the other rows name an action and have no function. The functions change the working values, the
 * persisted ones in Prefs, or both, and do not rebuild anything themselves: the row's flags carry
 * that.
 */
#include "shell/main_commands.h"

#include "shell/commands.h"

namespace quarnel {
namespace {

// 0 becomes 1 and anything else 0, so an edited value still toggles.
std::int32_t Inverted(std::int32_t value) { return value == 0 ? 1 : 0; }

// Sets the working and the persisted column to the same value, so the two agree afterwards even if
// they differed before. Running it twice changes nothing more, unlike the toggle below.
void ShowChecksumColumn(ViewState& state) {
  state.HexRightColumn = 1;
  state.Prefs.HexRightColumn = 1;
}

void ShowAsciiColumn(ViewState& state) {
  state.HexRightColumn = 0;
  state.Prefs.HexRightColumn = 0;
}

// Each of the four is inverted by itself: a working copy that a context
// command has set apart from its persisted value stays apart.
void ToggleSeparatorsAndBlanks(ViewState& state) {
  // With a persisted 1 and a working 0, one call gives 0 and 1, and the next gives 1 and 0 again.
  // A persisted 5 becomes 0 and then 1, so its old number does not come back.
  state.Prefs.SeparatorLines = Inverted(state.Prefs.SeparatorLines);
  state.Prefs.BlankAfterKeyword = Inverted(state.Prefs.BlankAfterKeyword);
  state.SeparatorLines = Inverted(state.SeparatorLines);
  state.BlankAfterKeyword = Inverted(state.BlankAfterKeyword);
}

// Switches the view at once and also stores the choice: StartView holds 2 for the text view and 1
// for the hex dump.
void StartWithTextView(ViewState& state) {
  state.CurrentView = ViewMode::TextView;
  state.Prefs.StartView = 2;
}

void StartWithHexDump(ViewState& state) {
  state.Prefs.StartView = 1;
  state.CurrentView = ViewMode::HexDump;
}

// The three umlaut commands set only the preference, with no working copy beside it. Theirs are
// the only rows that keep the place, since they change neither the view nor its columns.
void UseAc1Umlauts(ViewState& state) { state.Prefs.Umlauts = UmlautMode::Ac1Umlauts; }
void UseOemUmlauts(ViewState& state) { state.Prefs.Umlauts = UmlautMode::OemUmlauts; }
void UseAc1Umlauts17h(ViewState& state) { state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h; }
// Changes the current view alone; Prefs.StartView stays as it was, which sets this and
// ShowTextView apart from the StartWith functions.
void ShowHexDump(ViewState& state) { state.CurrentView = ViewMode::HexDump; }
void ShowTextView(ViewState& state) { state.CurrentView = ViewMode::TextView; }

using enum CommandAction;

// clang-format off
constexpr MainCommand kMainCommands[] = {
    // id                             action       change                     menus  rebuild keeps place
    {command::HexWithChecksum,     ChangeState, ShowChecksumColumn,        true,  true,   false},  // 994
    {command::HexWithAscii,        ChangeState, ShowAsciiColumn,           true,  true,   false},  // 995
    {command::SeparatorsAndBlanks, ChangeState, ToggleSeparatorsAndBlanks, true,  true,   false},  // 996
    {command::StartViewText,       ChangeState, StartWithTextView,         true,  true,   false},  // 997
    {command::StartViewHex,        ChangeState, StartWithHexDump,          true,  true,   false},  // 998
    {command::Info,                ShowInfo,    nullptr,                   false, false,  false},  // 999
    {command::Quit,                Close,       nullptr,                   false, false,  false},  // 1000
    {command::Print,               Print,       nullptr,                   false, false,  false},  // 1003
    {command::Open,                Open,        nullptr,                   false, false,  false},  // 1004
    {command::Ac1Umlauts,          ChangeState, UseAc1Umlauts,             true,  true,   true },  // 1005
    {command::OemUmlauts,          ChangeState, UseOemUmlauts,             true,  true,   true },  // 1006
    {command::Save,                Save,        nullptr,                   false, false,  false},  // 1007
    {command::HexDump,             ChangeState, ShowHexDump,               true,  true,   false},  // 1011
    {command::TextView,            ChangeState, ShowTextView,              true,  true,   false},  // 1012
    {command::Ac1Umlauts17h,       ChangeState, UseAc1Umlauts17h,          true,  true,   true },  // 1013
    {command::SaveSource,          SaveSource,  nullptr,                   false, false,  false},  // 1014
    {command::SaveSteeringAs,      SaveSteeringAs, nullptr,                false, false,  false},  // 1015
    {command::LoadSteering,        LoadSteering, nullptr,                  false, false,  false},  // 1016
};
// clang-format on

}  // namespace

// The row belongs to the constant table, so the pointer stays valid and must not be freed. An
// unknown id gives nullptr. Check the action before calling the row's function, which is null
// unless the action is ChangeState.
const MainCommand* FindMainCommand(int id) {
  for (const MainCommand& command : kMainCommands) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

}  // namespace quarnel
