// Menu 200 as data: one row per item, in menu order. A row opens a drop-down
// (Popup), closes it again (End), is a command, or is a separator. The Qt
// front end builds its menu bar from this table; the Win32 program takes menu
// 200 from res/quarnel.rc, and a test holds the two to the same rows.
#pragma once

#include <array>

#include "shell/commands.h"

namespace quarnel {

enum class MenuRowKind { Popup, End, Command, Separator };

// Where a row shows. Rows for the desktop viewer alone (items the Win32
// program keeps out of its menu) are not in res/quarnel.rc, and its test
// passes over them.
enum class MenuScope { Everywhere, QtOnly };

struct MenuRow {
  MenuRowKind kind;
  int id;            // the command's number; 0 for the other rows
  const char* text;  // Windows-1252; a separator on the bar shows "|"
  bool checkable;    // the drop-down items carry check marks, the bar's commands never
  MenuScope scope = MenuScope::Everywhere;
};

inline constexpr char kBarSeparatorText[] = "|";

inline constexpr std::array kMenu200{
    MenuRow{MenuRowKind::Popup, 0, "&Datei", false},
    // The assembler source; only the desktop viewer offers it.
    MenuRow{MenuRowKind::Command, command::SaveSource, "Als Quelltext sichern\205", false, MenuScope::QtOnly},
    MenuRow{MenuRowKind::Command, command::SaveSteeringAs, "Steuerdatei sichern unter\205", false, MenuScope::QtOnly},
    MenuRow{MenuRowKind::Command, command::LoadSteering, "Steuerdatei laden\205", false, MenuScope::QtOnly},
    // A recording's files; only the desktop viewers open recordings.
    MenuRow{MenuRowKind::Command, command::SaveZ80File, "Als z80-Datei sichern\205", false, MenuScope::QtOnly},
    MenuRow{MenuRowKind::Command, command::RecordingFiles, "Dateien der Aufnahme", false, MenuScope::QtOnly},
    MenuRow{MenuRowKind::Command, command::Info, "&Info", false},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Popup, 0, "&Voreinstellungen", false},
    MenuRow{MenuRowKind::Command, command::StartViewHex, "Startansicht HEX", true},
    MenuRow{MenuRowKind::Command, command::StartViewText, "Startansicht Text", true},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, command::HexWithAscii, "HEX-Ansicht mit ASCII", true},
    MenuRow{MenuRowKind::Command, command::HexWithChecksum, "HEX-Ansicht mit Zeilenpr\374fsumme", true},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, command::SeparatorsAndBlanks, "Trennlinien+Leerzeichen", true},
    MenuRow{MenuRowKind::End, 0, "", false},  // end of Voreinstellungen
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, command::Quit, "B&eenden", false},
    MenuRow{MenuRowKind::End, 0, "", false},  // end of Datei
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, command::HexDump, "HEX-Dump", false},
    MenuRow{MenuRowKind::Command, command::TextView, "Textansicht", false},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, command::Ac1Umlauts, "AC1-Umlaute", false},
    MenuRow{MenuRowKind::Command, command::OemUmlauts, "OEM-Umlaute", false},
    // The later AC1 character ROM; only the desktop viewer offers it, the Win32 menu keeps its two items.
    MenuRow{MenuRowKind::Command, command::Ac1Umlauts17h, "Umlaute 17h-1Dh", false, MenuScope::QtOnly},
    MenuRow{MenuRowKind::Separator, 0, "", false},
};

}  // namespace quarnel
