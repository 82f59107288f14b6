// Menu 200 as data: one row per item, in menu order. A row opens a drop-down
// (Popup), closes it again (End), is a command, or is a separator.
#pragma once

#include <array>

namespace quarnel::qt {

enum class MenuRowKind { Popup, End, Command, Separator };

struct MenuRow {
  MenuRowKind kind;
  int id;            // the command's number; 0 for the other rows
  const char* text;  // Windows-1252; a separator on the bar shows "|"
  bool checkable;    // the drop-down items carry check marks, the bar's commands never
};

inline constexpr char kBarSeparatorText[] = "|";

inline constexpr std::array kMenu200{
    MenuRow{MenuRowKind::Popup, 0, "&Datei", false},
    MenuRow{MenuRowKind::Command, 999, "&Info", false},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Popup, 0, "&Voreinstellungen", false},
    MenuRow{MenuRowKind::Command, 998, "Startansicht HEX", true},
    MenuRow{MenuRowKind::Command, 997, "Startansicht Text", true},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, 995, "HEX-Ansicht mit ASCII", true},
    MenuRow{MenuRowKind::Command, 994,
            "HEX-Ansicht mit Zeilenpr\xFC"
            "fsumme",
            true},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, 996, "Trennlinien+Leerzeichen", true},
    MenuRow{MenuRowKind::End, 0, "", false},  // end of Voreinstellungen
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, 1000, "B&eenden", false},
    MenuRow{MenuRowKind::End, 0, "", false},  // end of Datei
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, 1011, "HEX-Dump", false},
    MenuRow{MenuRowKind::Command, 1012, "Textansicht", false},
    MenuRow{MenuRowKind::Separator, 0, "", false},
    MenuRow{MenuRowKind::Command, 1005, "AC1-Umlaute", false},
    MenuRow{MenuRowKind::Command, 1006, "OEM-Umlaute", false},
    // The later AC1 character ROM; only this viewer offers it, the Win32 menu keeps its two items.
    MenuRow{MenuRowKind::Command, 1013, "Umlaute 17h-1Dh", false},
    MenuRow{MenuRowKind::Separator, 0, "", false},
};

}  // namespace quarnel::qt
