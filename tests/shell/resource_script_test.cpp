// The Win32 program's menu 200 and templates "VIEWER" and "INPUTBOX" come from
// res/quarnel.rc, the Qt viewer's from the shell's tables. Read back from the
// script, both give the same rows and controls; rows only the Qt viewer has
// are passed over.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/menu_table.h"
#include "shell/viewer_template.h"
#include "support/whole_file.h"

namespace quarnel {
namespace {

// Cuts comments and outer blanks off the lines, so that the readers below can compare a whole line
// with BEGIN or END and test how it starts. Blank lines stay in the list as empty strings.
std::vector<std::string> ScriptLines(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Cut before the trimming, so that the blank ahead of a comment goes too: "MFT_SEPARATOR // a
    // comment" is left as exactly MFT_SEPARATOR.
    const std::size_t comment = line.find("//");
    if (comment != std::string::npos) line.erase(comment);
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
  }
  return lines;
}

// Expects a hex digit, in either case: 'F' and 'f' both give 70 - 65 + 10 = 15.
int HexValue(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10; }

// One text of the script: its quoted pieces, side by side, with their \xHH escapes as bytes.
std::optional<std::string> ScriptText(std::string_view field) {
  std::string text;
  std::size_t i = 0;
  // Tells an empty quoted text, which is a valid result, from a field without quotes such as the
  // bitmap number 667, which gives nullopt.
  bool any = false;
  for (;;) {
    while (i < field.size() && field[i] == ' ') ++i;
    if (i >= field.size() || field[i] != '"') break;
    any = true;
    for (++i; i < field.size() && field[i] != '"'; ++i) {
      // An escape is read as exactly two hex digits. For \xFC the byte is 15 * 16 + 12 = 252; i
      // moves on by 3 to the last digit, and the loop's own ++i passes it.
      if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x') {
        text.push_back(static_cast<char>(HexValue(field[i + 2]) * 16 + HexValue(field[i + 3])));
        i += 3;
      } else {
        text.push_back(field[i]);
      }
    }
    ++i;  // the closing quote
  }
  if (!any) return std::nullopt;
  return text;
}

// Splits a statement at the commas outside quotes. The quotes stay in the fields, because
// ScriptText looks for them and KindOf compares class names with them.
std::vector<std::string> Fields(const std::string& statement) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (const char c : statement) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  // The last field has no comma behind it, so an empty statement gives one empty field, not none.
  fields.push_back(field);
  for (std::string& f : fields) {
    const std::size_t first = f.find_first_not_of(' ');
    const std::size_t last = f.find_last_not_of(' ');
    f = first == std::string::npos ? std::string() : f.substr(first, last - first + 1);
  }
  return fields;
}

// The form that script and table are both brought to before they are compared. ScriptMenu gives id
// 0 to rows that are not commands, and an empty text to separators and ends.
struct ScriptRow {
  MenuRowKind kind;
  int id;
  std::string text;
  bool operator==(const ScriptRow&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints the rows with it when a
// comparison fails.
void PrintTo(const ScriptRow& row, std::ostream* os) {
  *os << static_cast<int>(row.kind) << " " << row.id << " \"" << row.text << "\"";
}

// ADD_FAILURE marks the test as failed but lets it run on, so the callers must cope with
// lines.size() as the answer: ScriptMenu's loop then does not run, and ScriptTemplate returns
// early.
std::size_t LineStarting(const std::vector<std::string>& lines, std::string_view start) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(start)) return i;
  }
  ADD_FAILURE() << "no line starts with " << start;
  return lines.size();
}

// Flattens the nested menu into one list in script order: a popup's row, then its entries, then an
// End row that closes it.
std::vector<ScriptRow> ScriptMenu(const std::vector<std::string>& lines) {
  std::vector<ScriptRow> rows;
  int depth = 0;
  for (std::size_t i = LineStarting(lines, "200 MENUEX") + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "BEGIN") {
      ++depth;
    } else if (line == "END") {
      // The menu's own BEGIN makes the depth 1, a popup's makes it 2. The END that brings it back
      // to 0 closes the menu itself and yields no row.
      if (--depth == 0) break;
      rows.push_back({MenuRowKind::End, 0, ""});
    } else if (line.starts_with("POPUP ")) {
      rows.push_back({MenuRowKind::Popup, 0, ScriptText(line.substr(6)).value_or("?")});
    } else if (line.starts_with("MENUITEM ")) {
      const std::vector<std::string> fields = Fields(line.substr(9));
      const bool separator = fields.size() > 2 && fields[2] == "MFT_SEPARATOR";
      // Checked here because the row stored for a separator drops its text, so the later
      // comparison could not notice a wrong one.
      EXPECT_TRUE(!separator || ScriptText(fields[0]) == "|") << "a separator carries the text \"|\": " << line;
      if (separator) {
        rows.push_back({MenuRowKind::Separator, 0, ""});
      } else {
        rows.push_back({MenuRowKind::Command, std::stoi(fields[1]), ScriptText(fields[0]).value_or("?")});
      }
    }
  }
  return rows;
}

struct ScriptControl {
  int id;
  ControlKind kind;
  DialogRect place;
  std::string text;
  bool operator==(const ScriptControl&) const = default;
};

void PrintTo(const ScriptControl& c, std::ostream* os) {
  *os << c.id << " kind " << static_cast<int>(c.kind) << " at " << c.place.x << "," << c.place.y << " " << c.place.width
      << "x" << c.place.height << " \"" << c.text << "\"";
}

// Whatever is not a static, list or edit control counts as a button. BS_BITMAP is looked for
// before BS_DEFPUSHBUTTON, so a button with both flags is a picture button.
ControlKind KindOf(const std::string& windowClass, const std::string& style) {
  auto flagged = [&style](std::string_view flag) { return style.find(flag) != std::string::npos; };
  if (windowClass == "\"STATIC\"") return flagged("WS_BORDER") ? ControlKind::BorderedLabel : ControlKind::Label;
  if (windowClass == "\"LISTBOX\"") return ControlKind::List;
  if (windowClass == "\"EDIT\"") return ControlKind::Edit;
  if (flagged("BS_BITMAP")) return ControlKind::PictureButton;
  return flagged("BS_DEFPUSHBUTTON") ? ControlKind::DefaultButton : ControlKind::Button;
}

struct ScriptDialog {
  DialogRect size;
  std::vector<ScriptControl> controls;
};

DialogRect RectOf(const std::vector<std::string>& fields, std::size_t first) {
  return {std::stoi(fields[first]), std::stoi(fields[first + 1]), std::stoi(fields[first + 2]),
          std::stoi(fields[first + 3])};
}

// Works in two passes: lines are first joined into whole CONTROL statements, then the statements
// are split into fields. The controls keep the script's order, which the comparison with the table
// depends on.
ScriptDialog ScriptTemplate(const std::vector<std::string>& lines, const std::string& name) {
  ScriptDialog dialog;
  std::size_t i = LineStarting(lines, name + " DIALOG ");
  if (i == lines.size()) return dialog;
  // " DIALOG " has 8 characters: for "X DIALOG 0, 0, 10, 20" the cut is at 1 + 8 = 9 and leaves
  // "0, 0, 10, 20".
  dialog.size = RectOf(Fields(lines[i].substr(name.size() + 8)), 0);
  while (i < lines.size() && lines[i] != "BEGIN") ++i;
  // A control may go on over several lines; each begins with CONTROL.
  std::vector<std::string> statements;
  for (++i; i < lines.size() && lines[i] != "END"; ++i) {
    if (lines[i].starts_with("CONTROL ")) {
      statements.push_back(lines[i].substr(8));
    } else if (!lines[i].empty() && !statements.empty()) {
      // A style ending in a comma, continued by "5, 6, 7, 8" on the next line, becomes one
      // statement of eight fields. Lines ahead of the first CONTROL are passed over.
      statements.back() += " " + lines[i];
    }
  }
  for (const std::string& statement : statements) {
    const std::vector<std::string> f = Fields(statement);
    // Eight fields make f[0] to f[7] valid, and RectOf reads up to f[7]. A control with another
    // count is reported and left out, and the reading goes on.
    if (f.size() != 8) {
      ADD_FAILURE() << "a control has text, number, class, style and four numbers: " << statement;
      continue;
    }
    // A picture button names its bitmap where the others have their text.
    dialog.controls.push_back({std::stoi(f[1]), KindOf(f[2], f[3]), RectOf(f, 4), ScriptText(f[0]).value_or("")});
  }
  return dialog;
}

// N is deduced from the argument, so the viewer's and the address box's tables can differ in
// length.
template <std::size_t N>
std::vector<ScriptControl> TableControls(const std::array<TemplateControl, N>& table) {
  std::vector<ScriptControl> controls;
  for (const TemplateControl& c : table) controls.push_back({c.id, c.kind, c.place, c.text});
  return controls;
}

class ResourceScript : public ::testing::Test {
 protected:
  std::vector<std::string> lines = ScriptLines(testing::WholeFile(std::string(QUARNEL_RESOURCE_DIR) + "/quarnel.rc"));
};

TEST_F(ResourceScript, Menu200HasTheRowsOfTheMenuTable) {
  std::vector<ScriptRow> table;
  for (const MenuRow& row : kMenu200) {
    if (row.scope == MenuScope::QtOnly) continue;
    // ScriptMenu gives ends and separators an empty text, so whatever text the table holds for
    // them is left out of the comparison.
    const bool texted = row.kind == MenuRowKind::Popup || row.kind == MenuRowKind::Command;
    table.push_back({row.kind, row.id, texted ? row.text : ""});
  }
  const std::vector<ScriptRow> script = ScriptMenu(lines);
  // Stops here if the reader found no rows, since an empty list compared with the table would say
  // little about the cause.
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script, table);
}

TEST_F(ResourceScript, ViewerTemplateHasTheControlsOfTheTable) {
  const ScriptDialog viewer = ScriptTemplate(lines, "VIEWER");
  EXPECT_EQ(viewer.size, kViewerSize);
  EXPECT_EQ(viewer.controls, TableControls(kViewerControls));
}

TEST_F(ResourceScript, AddressBoxTemplateHasTheControlsOfTheTable) {
  const ScriptDialog box = ScriptTemplate(lines, "INPUTBOX");
  EXPECT_EQ(box.size, kAddressBoxSize);
  EXPECT_EQ(box.controls, TableControls(kAddressBoxControls));
}

// The reader itself: a row that differs shows, and the Qt-only rows are the only ones passed over.
TEST(ResourceScriptReader, ReadsJoinedTextsEscapesAndSeparators) {
  const std::vector<std::string> menu = ScriptLines(
      "200 MENUEX\nBEGIN\n  POPUP \"&A\"\n  BEGIN\n    MENUITEM \"Pr\\xFC\" \"fung\", 994\n  END\n"
      "  MENUITEM \"|\", 0, MFT_SEPARATOR // a comment\n  MENUITEM \"B\", 1011\nEND\n");
  EXPECT_EQ(ScriptMenu(menu), (std::vector<ScriptRow>{{MenuRowKind::Popup, 0, "&A"},
                                                      {MenuRowKind::Command, 994, "Pr\374fung"},
                                                      {MenuRowKind::End, 0, ""},
                                                      {MenuRowKind::Separator, 0, ""},
                                                      {MenuRowKind::Command, 1011, "B"}}));
  // The first control runs over two lines and has a single blank as its text, which must survive
  // the trimming; the second names a bitmap by number and so has an empty text.
  const std::vector<std::string> dialog = ScriptLines(
      "X DIALOG 0, 0, 10, 20\nBEGIN\n  CONTROL \" \", 1002, \"STATIC\", SS_LEFT | WS_BORDER,\n"
      "                                 5, 6, 7, 8\n  CONTROL 667, 1004, \"BUTTON\", BS_BITMAP, 1, 2, 3, 4\nEND\n");
  const ScriptDialog read = ScriptTemplate(dialog, "X");
  EXPECT_EQ(read.size, (DialogRect{0, 0, 10, 20}));
  EXPECT_EQ(read.controls, (std::vector<ScriptControl>{{1002, ControlKind::BorderedLabel, {5, 6, 7, 8}, " "},
                                                       {1004, ControlKind::PictureButton, {1, 2, 3, 4}, ""}}));
}

}  // namespace
}  // namespace quarnel
