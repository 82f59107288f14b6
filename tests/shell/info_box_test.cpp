/*
 * Checks the German help text and the message box that shows it, byte for byte up to the version
 * line. The expected paragraphs are Windows-1252 constants, joined in display order and compared
 * with the start of the text; the disclaimer behind them is checked only for its shape and one
 * word. Two tests find their place by searching for phrases from these paragraphs, so a new
 * wording or version has to be carried over to those searches.
 */
#include "shell/info_box.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

// The paragraphs as they are to be shown, line endings included.
const std::string kKinds =
    "Folgende Dateitypen werden momentan erkannt:\r\n"
    "- Textdatei, normal\r\n"
    "- komprimierte Textdatei, selbstanzeigend\r\n"
    "- EDAS*4-Quelltext\r\n"
    "- SCCH-GRAFIK-BASIC-Quelltext\r\n"
    "- MC-Programm mit Startrahmen\r\n"
    "- z80-Vorsp\344nne\r\r";
const std::string kViews =
    "Standardansicht ist zun\344chst HEX. Bei Wahl der 'Textansicht' h\344ngt die\r"
    "Darstellungsart vom Dateiformat ab:\r"
    "- Textdateien werden als solche angezeigt,\r"
    "- bei BASIC-Programmen werden die Tokens in Klartext(-Befehle) gewandelt,\r"
    "- MC-Programme werden reassembliert.\r\r";
const std::string kOperation =
    "Rechtsklick in die Anzeige liefert ein Kontextmen\374, mit dem sich diverse\r"
    "Eigenschaften einstellen lassen.\r\r"
    "Die Anzeige l\344sst sich in der dargestellten Form als ASCII-Datei speichern\r"
    "oder direkt an den Drucker schicken.\r\r";
// Octal escapes end after three digits; a hexadecimal one would take the b and e that follow in
// \374bersetzt as further digits.
const std::string kLimits =
    "Einschr\344nkungen:\r"
    "- Keine Bearbeitungsm\366glichkeit der Dateien,\r"
    "- Dateien > 64 kB lassen sich nicht \366ffnen\r"
    "- Der Reassembler ist dumm, er \374bersetzt ggf. auch Daten als Befehle,\r"
    "  was besonders dann f\374r Verwirrung sorgen kann, wenn zwischen Codezeilen\r"
    "  einzelne Datenbytes stehen!\r"
    "  Er erkennt allerdings die meisten AC1-Spezifika und kommentiert sie!\r\n";
const std::string kRuleAndTitle =
    "-------------------------------------------------------------------------------------\r\n"
    "Quarnel Vers. 1.4c\r\r";

TEST(InfoBox, ParagraphsComeInOrderWithTheirLineEndings) {
  const std::string text = InfoText();
  const std::string head = kKinds + kViews + kOperation + kLimits + kRuleAndTitle;
  ASSERT_GE(text.size(), head.size());
  EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST(InfoBox, RuleIsExactlyEightyFiveCharacters) {
  const std::string text = InfoText();
  // The search starts at the last paragraph's closing words because the lists above hold hyphens
  // of their own. If the phrase is missing, both searches give npos, which the assertion below
  // catches.
  const std::size_t start = text.find('-', text.find("kommentiert sie!\r\n"));
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = text.find_first_not_of('-', start);
  EXPECT_EQ(end - start, 85u);
  EXPECT_EQ(text.substr(end, 2), "\r\n");
}

TEST(InfoBox, EndsWithATwoLineDisclaimer) {
  const std::string text = InfoText();
  // The marker is six characters long, 1.4c and two carriage returns, so the cut falls right
  // behind it.
  const std::string disclaimer = text.substr(text.find("1.4c\r\r") + 6);
  const std::size_t lineEnd = disclaimer.find('\r');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_GT(lineEnd, 0u);
  // Skips a single character: after a CR LF pair the second line would begin with the line feed
  // and fail the check below.
  const std::string second = disclaimer.substr(lineEnd + 1);
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(second.find_first_of("\r\n"), std::string::npos) << "two lines, nothing after the second";
  EXPECT_NE(disclaimer.find("Haftung"), std::string::npos);
}

TEST(InfoBox, IsAnOkBoxOwnedByTheMainWindow) {
  const MessageBoxRequest box = InfoBox();
  EXPECT_EQ(box.caption, "Info & Kurzhilfe");
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_EQ(box.owner, MessageOwner::MainWindow);
  EXPECT_FALSE(box.stayOnTop);
  const std::string head = kKinds + kViews + kOperation + kLimits + kRuleAndTitle;
  EXPECT_EQ(box.text.substr(0, head.size()), head) << "the box shows the info text";
}

}  // namespace
}  // namespace quarnel
