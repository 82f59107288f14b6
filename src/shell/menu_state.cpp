/*
 * Sets the menu items' enabled and check states by walking a rule table. Each row compares one
 * value of the view state with a constant and, where the test holds, applies one effect per item.
 * The effects stand in the column order of kRuleItems, so a change to one list needs the same
 * change in the other. Rows run from top to bottom and a later effect overrides an earlier one,
 * which makes their order part of the result.
 */
#include "shell/menu_state.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "shell/commands.h"

namespace quarnel {
namespace {

// A new source needs its own case in ValueOf; the fallback there returns 0, which would match the
// rows that test for 0.
enum class Source { Umlauts, CurrentView, StartView, SeparatorLines, HexRightColumn };
enum class Test { Is, IsNot };
// Keep makes no call on the window, so the item stays as an earlier row or an earlier run left it.
// Greying and check marks are set by separate calls and do not affect each other.
enum class Effect { Keep, Grey, Enable, Check, Uncheck };

// The columns of the rule rows below.
constexpr int kRuleItems[] = {
    command::Ac1Umlauts,           // 1005 "AC1-Umlaute"
    command::OemUmlauts,           // 1006 "OEM-Umlaute"
    command::Ac1Umlauts17h,        // 1013 "Umlaute 17h-1Dh", where it is offered
    command::HexDump,              // 1011 "HEX-Dump"
    command::TextView,             // 1012 "Textansicht"
    command::StartViewHex,         // 998 "Startansicht HEX"
    command::StartViewText,        // 997 "Startansicht Text"
    command::SeparatorsAndBlanks,  // 996 "Trennlinien+Leerzeichen"
    command::HexWithAscii,         // 995 "HEX-Ansicht mit ASCII"
    command::HexWithChecksum,      // 994 "HEX-Ansicht mit Zeilenpruefsumme"
};
// Fixes the width of each rule row. A row with too many effects does not compile, but one with too
// few is filled up with Keep, the enumerator of value 0.
constexpr std::size_t kItemCount = std::size(kRuleItems);

struct MenuRule {
  int rule;
  Source source;
  Test test;
  std::int32_t value;
  std::array<Effect, kItemCount> effects;
};

// Five-letter names, so that the rule table below lines up.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Effect Keep = Effect::Keep;
constexpr Effect Grey = Effect::Grey;
constexpr Effect Enab = Effect::Enable;
constexpr Effect Chck = Effect::Check;
constexpr Effect Unch = Effect::Uncheck;
// NOLINTEND(readability-identifier-naming)

// Applied top to bottom; rule 2 after rule 1, so with no view every umlaut command ends greyed.
// clang-format off
constexpr MenuRule kMenuRules[] = {
    //  state                                      1005  1006  1013  1011  1012  998   997   996   995   994
    {1, Source::Umlauts,        Test::Is,    1, {{Grey, Enab, Enab, Keep, Keep, Keep, Keep, Keep, Keep, Keep}}},
    {1, Source::Umlauts,        Test::Is,    2, {{Enab, Grey, Enab, Keep, Keep, Keep, Keep, Keep, Keep, Keep}}},
    {1, Source::Umlauts,        Test::Is,    3, {{Enab, Enab, Grey, Keep, Keep, Keep, Keep, Keep, Keep, Keep}}},
    {2, Source::CurrentView,    Test::Is,    0, {{Grey, Grey, Grey, Grey, Grey, Keep, Keep, Keep, Keep, Keep}}},
    {2, Source::CurrentView,    Test::Is,    1, {{Keep, Keep, Keep, Grey, Enab, Keep, Keep, Keep, Keep, Keep}}},
    {2, Source::CurrentView,    Test::Is,    2, {{Keep, Keep, Keep, Enab, Grey, Keep, Keep, Keep, Keep, Keep}}},
    {3, Source::StartView,      Test::Is,    1, {{Keep, Keep, Keep, Keep, Keep, Chck, Unch, Keep, Keep, Keep}}},
    {3, Source::StartView,      Test::Is,    2, {{Keep, Keep, Keep, Keep, Keep, Unch, Chck, Keep, Keep, Keep}}},
    {4, Source::SeparatorLines, Test::IsNot, 0, {{Keep, Keep, Keep, Keep, Keep, Keep, Keep, Chck, Keep, Keep}}},
    {4, Source::SeparatorLines, Test::Is,    0, {{Keep, Keep, Keep, Keep, Keep, Keep, Keep, Unch, Keep, Keep}}},
    {5, Source::HexRightColumn, Test::Is,    0, {{Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Chck, Unch}}},
    {5, Source::HexRightColumn, Test::IsNot, 0, {{Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Unch, Chck}}},
};
// clang-format on

std::int32_t ValueOf(const ViewState& state, Source source) {
  switch (source) {
    case Source::Umlauts: return static_cast<std::int32_t>(UmlautsInForce(state));
    case Source::CurrentView: return static_cast<std::int32_t>(state.CurrentView);
    case Source::StartView: return state.Prefs.StartView;
    // This and the next case read the persisted values, so the check marks do not follow a working
    // copy that differs.
    case Source::SeparatorLines: return state.Prefs.SeparatorLines;
    case Source::HexRightColumn: return state.Prefs.HexRightColumn;
  }
  return 0;
}

// An Is and an IsNot row for the same constant cover every value between them: SeparatorLines 5
// fails "Is 0" and meets "IsNot 0", so the item is checked. StartView has only Is rows, so a 3
// there meets none.
bool Holds(const MenuRule& rule, const ViewState& state) {
  const bool equal = ValueOf(state, rule.source) == rule.value;
  return rule.test == Test::Is ? equal : !equal;
}

void Apply(Effect effect, int item, WindowPort& window) {
  switch (effect) {
    case Effect::Keep: break;
    case Effect::Grey: window.EnableMenuItem(item, false); break;
    case Effect::Enable: window.EnableMenuItem(item, true); break;
    case Effect::Check: window.CheckMenuItem(item, true); break;
    case Effect::Uncheck: window.CheckMenuItem(item, false); break;
  }
}

}  // namespace

void ApplyMenuRules(const ViewState& state, WindowPort& window) {
  for (const MenuRule& rule : kMenuRules) {
    if (!Holds(rule, state)) continue;
    for (std::size_t i = 0; i < kItemCount; ++i) {
      // Skipped whichever row is at work, so a menu without this item is not asked to change it.
      if (kRuleItems[i] == command::Ac1Umlauts17h && !state.Umlauts17hOffered) continue;
      Apply(rule.effects[i], kRuleItems[i], window);
    }
  }
  window.DrawMenuBar();
}

}  // namespace quarnel
