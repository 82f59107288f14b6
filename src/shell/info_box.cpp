/*
 * Builds the info box from fixed paragraphs, a ruled line, the window caption and the disclaimer.
 * InfoText joins them in display order, and InfoBox wraps the result in a message request. The
 * pieces carry their own line ends, so changing one can shift where the next begins.
 */
#include "shell/info_box.h"

#include <string_view>

#include "core/text_routines.h"
#include "shell/version.h"

namespace quarnel {
namespace {

// Each paragraph keeps the line endings the box has always shown: the first
// ends its lines with CR LF, the middle ones with a bare CR.
constexpr std::string_view kKindsParagraph =
    "Folgende Dateitypen werden momentan erkannt:\r\n"
    "- Textdatei, normal\r\n"
    "- komprimierte Textdatei, selbstanzeigend\r\n"
    "- EDAS*4-Quelltext\r\n"
    "- SCCH-GRAFIK-BASIC-Quelltext\r\n"
    "- MC-Programm mit Startrahmen\r\n"
    "- z80-Vorsp\344nne\r\r";

constexpr std::string_view kViewsParagraph =
    "Standardansicht ist zun\344chst HEX. Bei Wahl der 'Textansicht' h\344ngt die\r"
    "Darstellungsart vom Dateiformat ab:\r"
    "- Textdateien werden als solche angezeigt,\r"
    "- bei BASIC-Programmen werden die Tokens in Klartext(-Befehle) gewandelt,\r"
    "- MC-Programme werden reassembliert.\r\r";

constexpr std::string_view kOperationParagraph =
    "Rechtsklick in die Anzeige liefert ein Kontextmen\374, mit dem sich diverse\r"
    "Eigenschaften einstellen lassen.\r"
    "\r"
    "Die Anzeige l\344sst sich in der dargestellten Form als ASCII-Datei speichern\r"
    "oder direkt an den Drucker schicken.\r\r";

// Umlauts are octal escapes, which stop after three digits: a hexadecimal \xFC before the "b" of
// "bersetzt" would take in the letters "be" as well. The closing CR LF puts the ruled line on a
// line of its own.
constexpr std::string_view kLimitsParagraph =
    "Einschr\344nkungen:\r"
    "- Keine Bearbeitungsm\366glichkeit der Dateien,\r"
    "- Dateien > 64 kB lassen sich nicht \366ffnen\r"
    "- Der Reassembler ist dumm, er \374bersetzt ggf. auch Daten als Befehle,\r"
    "  was besonders dann f\374r Verwirrung sorgen kann, wenn zwischen Codezeilen\r"
    "  einzelne Datenbytes stehen!\r"
    "  Er erkennt allerdings die meisten AC1-Spezifika und kommentiert sie!\r\n";

constexpr std::size_t kRuleLength = 85;

// Comes last in the text and so has no line end.
constexpr std::string_view kDisclaimer =
    "Die Nutzung des Programms geschieht auf eigene Gefahr. F\374r direkte oder indirekte\r"
    "Sch\344den, die aus seiner Nutzung entstehen, wird keine Haftung \374bernommen.";

}  // namespace

std::string InfoText() {
  std::string text;
  AppendTexts(text, kKindsParagraph, kViewsParagraph, kOperationParagraph, kLimitsParagraph);
  AppendRepeated(text, '-', kRuleLength);
  // The first CR LF ends the ruled line; the two CRs after the caption leave an empty line before
  // the disclaimer.
  AppendTexts(text, "\r\n", kWindowCaption, "\r\r", kDisclaimer);
  return text;
}

MessageBoxRequest InfoBox() { return {InfoText(), kInfoCaption, MessageButtons::Ok, MessageOwner::MainWindow}; }

}  // namespace quarnel
