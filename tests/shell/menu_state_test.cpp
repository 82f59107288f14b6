/*
 * Runs ApplyMenuRules on made-up view states and compares the enable and check calls that a
 * FakeWindow records, in order, with lists written out by hand. The parameterised cases pin the
 * exact sequence, because a later rule may overrule what an earlier one set on the same item. The
 * tests after them look at what such lists don't show: items that no rule names, items that may
 * not be greyed, and which of two similar settings a check mark follows.
 */
#include "shell/menu_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "support/fake_window.h"

namespace quarnel {
namespace {

using testing::FakeWindow;
using Calls = std::vector<std::pair<int, bool>>;

// Takes plain integers so that a case can also hold values no enumerator stands for, such as view
// 7 or umlaut mode 3. Fields not set here keep the defaults of ViewState.
ViewState StateWith(std::int32_t umlauts, std::int32_t view, std::int32_t startView, std::int32_t separators,
                    std::int32_t hexColumn) {
  ViewState state;
  state.Prefs.Umlauts = UmlautMode{umlauts};
  state.CurrentView = static_cast<ViewMode>(view);
  state.Prefs.StartView = startView;
  state.Prefs.SeparatorLines = separators;
  state.Prefs.HexRightColumn = hexColumn;
  return state;
}

// Works on its own copy and clears the one flag that decides whether 1013 takes part. Cases that
// don't pass through here run with the flag's default, under which 1013 is named.
ViewState Win32(ViewState state) {
  state.Umlauts17hOffered = false;
  return state;
}

struct MenuCase {
  const char* name;
  // A plain function pointer, which the lambdas below convert to because they capture nothing. The
  // state is built when the test runs.
  ViewState (*state)();
  Calls enables;  // in the order the rules make them
  Calls checks;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuRulesTest : public ::testing::TestWithParam<MenuCase> {};

// Whole lists are compared, so a missing, extra or reordered call fails the case. The menu bar
// must be redrawn exactly once, even where no item is enabled or greyed.
TEST_P(MenuRulesTest, SetsTheNamedItemsInRuleOrder) {
  FakeWindow window;
  ApplyMenuRules(GetParam().state(), window);
  EXPECT_EQ(window.enableCalls, GetParam().enables);
  EXPECT_EQ(window.checkCalls, GetParam().checks);
  EXPECT_EQ(window.menuBarDraws, 1);
}

// In the first case umlaut mode 1 greys its own command 1005, view 1 greys 1011, and start view 1
// checks 998 and clears 997. Separators 1 check 996, while hex column 0 checks 995 and clears 994,
// which are opposites of each other. Commands for the current choice are greyed, whereas
// preferences are shown by check marks.
INSTANTIATE_TEST_SUITE_P(
    States, MenuRulesTest,
    ::testing::Values(MenuCase{"HexDumpWithAc1Umlauts",
                               [] { return StateWith(1, 1, 1, 1, 0); },
                               {{1005, false}, {1006, true}, {1013, true}, {1011, false}, {1012, true}},
                               {{998, true}, {997, false}, {996, true}, {995, true}, {994, false}}},
                      MenuCase{"TextViewWithOemUmlauts",
                               [] { return StateWith(2, 2, 2, 0, 1); },
                               {{1005, true}, {1006, false}, {1013, true}, {1011, true}, {1012, false}},
                               {{998, false}, {997, true}, {996, false}, {995, false}, {994, true}}},
                      // Rule 2 after rule 1: with no view every umlaut command ends greyed.
                      MenuCase{"NoViewGreysAllFiveBarCommands",
                               [] { return StateWith(2, 0, 1, 1, 0); },
                               {{1005, true},
                                {1006, false},
                                {1013, true},
                                {1005, false},
                                {1006, false},
                                {1013, false},
                                {1011, false},
                                {1012, false}},
                               {{998, true}, {997, false}, {996, true}, {995, true}, {994, false}}},
                      MenuCase{"ThirdModeGreysItsOwnCommand",
                               [] { return StateWith(3, 1, 1, 1, 0); },
                               {{1005, true}, {1006, true}, {1013, false}, {1011, false}, {1012, true}},
                               {{998, true}, {997, false}, {996, true}, {995, true}, {994, false}}},
                      // The Win32 program offers two umlaut commands: 1013 is never named, and
                      // the value 3 counts as one outside the rows.
                      MenuCase{
                          "WithoutTheThirdModeItsCommandIsNeverNamed",
                          [] { return Win32(StateWith(1, 0, 1, 1, 0)); },
                          {{1005, false}, {1006, true}, {1005, false}, {1006, false}, {1011, false}, {1012, false}},
                          {{998, true}, {997, false}, {996, true}, {995, true}, {994, false}}},
                      MenuCase{"WithoutTheThirdModeItsValueNamesNoUmlautCommand",
                               [] { return Win32(StateWith(3, 1, 1, 1, 0)); },
                               {{1011, false}, {1012, true}},
                               {{998, true}, {997, false}, {996, true}, {995, true}, {994, false}}},
                      // Rules 4 and 5 read "not 0", so an edited 5 or 7 counts as on.
                      MenuCase{"AnyNonZeroCountsAsOn",
                               [] { return StateWith(1, 1, 1, 5, 7); },
                               {{1005, false}, {1006, true}, {1013, true}, {1011, false}, {1012, true}},
                               {{998, true}, {997, false}, {996, true}, {995, false}, {994, true}}},
                      // Values outside the rows leave their rule's items alone.
                      MenuCase{"OutOfRangeValuesNameNoItems",
                               [] { return StateWith(0, 7, 3, 0, 0); },
                               {},
                               {{996, false}, {995, true}, {994, false}}}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

// The seeded values are the opposite of what an untouched item answers, as 1006 and 997 show, so a
// rule that reset its items for an unknown value would be noticed here.
TEST(MenuRules, ItemsNotNamedKeepTheirState) {
  FakeWindow window;
  window.enabled[1005] = false;
  window.enabled[1011] = false;
  window.checked[998] = true;
  ApplyMenuRules(StateWith(0, 7, 3, 0, 0), window);
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_TRUE(window.Enabled(1006));
  EXPECT_FALSE(window.Enabled(1011));
  EXPECT_TRUE(window.Checked(998));
  EXPECT_FALSE(window.Checked(997));
}

// One window collects the calls of three states: no view, text view, and values outside every row.
TEST(MenuRules, PreferenceItemsInfoAndQuitAreNeverGreyed) {
  FakeWindow window;
  for (const ViewState& state : {StateWith(1, 0, 1, 0, 0), StateWith(2, 2, 2, 1, 1), StateWith(9, 9, 9, 9, 9)}) {
    ApplyMenuRules(state, window);
  }
  // Looks at each recorded call and not just the final state, since an item greyed by one state
  // and enabled by the next would look untouched at the end.
  for (const auto& [id, enabled] : window.enableCalls) {
    EXPECT_TRUE(id == 1005 || id == 1006 || id == 1013 || id == 1011 || id == 1012) << id;
  }
  for (const int id : {994, 995, 996, 997, 998, 999, 1000}) EXPECT_TRUE(window.Enabled(id)) << id;
}

TEST(MenuRules, CheckMarkOf996ShowsThePersistedSeparatorsAlone) {
  FakeWindow window;
  ViewState state = StateWith(1, 1, 1, 1, 0);
  // The running value now says 0 while the persisted one still says 1, so a checked 996 can only
  // come from Prefs.SeparatorLines. Both BlankAfterKeyword values are 0 to rule them out as its
  // source.
  state.SeparatorLines = 0;
  state.BlankAfterKeyword = 0;
  state.Prefs.BlankAfterKeyword = 0;
  ApplyMenuRules(state, window);
  EXPECT_TRUE(window.Checked(996));
}

}  // namespace
}  // namespace quarnel
