#include "shell/info_box.h"

#include <string_view>

#include "core/text_routines.h"
#include "shell/viewer.h"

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
    "- z80-Vorsp\xE4"
    "nne\r\r";

constexpr std::string_view kViewsParagraph =
    "Standardansicht ist zun\xE4"
    "chst HEX. Bei Wahl der 'Textansicht' h\xE4"
    "ngt die\r"
    "Darstellungsart vom Dateiformat ab:\r"
    "- Textdateien werden als solche angezeigt,\r"
    "- bei BASIC-Programmen werden die Tokens in Klartext(-Befehle) gewandelt,\r"
    "- MC-Programme werden reassembliert.\r\r";

constexpr std::string_view kOperationParagraph =
    "Rechtsklick in die Anzeige liefert ein Kontextmen\xFC"
    ", mit dem sich diverse\r"
    "Eigenschaften einstellen lassen.\r"
    "\r"
    "Die Anzeige l\xE4"
    "sst sich in der dargestellten Form als ASCII-Datei speichern\r"
    "oder direkt an den Drucker schicken.\r\r";

constexpr std::string_view kLimitsParagraph =
    "Einschr\xE4"
    "nkungen:\r"
    "- Keine Bearbeitungsm\xF6"
    "glichkeit der Dateien,\r"
    "- Dateien > 64 kB lassen sich nicht \xF6"
    "ffnen\r"
    "- Der Reassembler ist dumm, er \xFC"
    "bersetzt ggf. auch Daten als Befehle,\r"
    "  was besonders dann f\xFC"
    "r Verwirrung sorgen kann, wenn zwischen Codezeilen\r"
    "  einzelne Datenbytes stehen!\r"
    "  Er erkennt allerdings die meisten AC1-Spezifika und kommentiert sie!\r\n";

constexpr std::size_t kRuleLength = 85;

constexpr std::string_view kDisclaimer =
    "Die Nutzung des Programms geschieht auf eigene Gefahr. F\xFC"
    "r direkte oder indirekte\r"
    "Sch\xE4"
    "den, die aus seiner Nutzung entstehen, wird keine Haftung \xFC"
    "bernommen.";

}  // namespace

std::string InfoText() {
  std::string text;
  AppendTexts(text, kKindsParagraph, kViewsParagraph, kOperationParagraph, kLimitsParagraph);
  AppendRepeated(text, '-', kRuleLength);
  AppendTexts(text, "\r\n", kWindowCaption, "\r\r", kDisclaimer);
  return text;
}

MessageBoxRequest InfoBox() { return {InfoText(), kInfoCaption, MessageButtons::Ok, MessageOwner::MainWindow}; }

}  // namespace quarnel
