// The main window's commands and controls, known by their resource numbers.
#pragma once

namespace quarnel::command {

// The numbers are named for the command or control they stand for, as command::Open reads.
// NOLINTBEGIN(readability-identifier-naming)

inline constexpr int HexWithChecksum = 994;      // "HEX-Ansicht mit Zeilenprüfsumme"
inline constexpr int HexWithAscii = 995;         // "HEX-Ansicht mit ASCII"
inline constexpr int SeparatorsAndBlanks = 996;  // "Trennlinien+Leerzeichen"
inline constexpr int StartViewText = 997;        // "Startansicht Text"
inline constexpr int StartViewHex = 998;         // "Startansicht HEX"
inline constexpr int Info = 999;                 // "&Info"
inline constexpr int Quit = 1000;                // "B&eenden", button 1000
inline constexpr int Print = 1003;               // button 1003
inline constexpr int Open = 1004;                // button 1004
inline constexpr int Ac1Umlauts = 1005;          // "AC1-Umlaute"
inline constexpr int OemUmlauts = 1006;          // "OEM-Umlaute"
inline constexpr int Save = 1007;                // button 1007
inline constexpr int HexDump = 1011;             // "HEX-Dump"
inline constexpr int TextView = 1012;            // "Textansicht"
inline constexpr int Ac1Umlauts17h = 1013;       // "Umlaute 17h-1Dh", only on the Qt viewer's menu bar
inline constexpr int Context1 = 2001;            // context menu items 2001 to 2004
inline constexpr int Context2 = 2002;
inline constexpr int Context3 = 2003;
inline constexpr int Context4 = 2004;
// The reassembly's program-flow analysis, in the desktop viewer's context menu only.
inline constexpr int Context5 = 2005;  // "Programmfluss analysieren"
inline constexpr int Context6 = 2006;  // "Einsprung hinzufügen…"
// The user's steering of the analysis, in the same menu.
inline constexpr int MarkAsCode = 2007;   // "Als Code"
inline constexpr int MarkAsData = 2008;   // "Als Daten"
inline constexpr int MarkAsText = 2009;   // "Als Text"
inline constexpr int MarkAsWords = 2010;  // "Als Worttabelle"
inline constexpr int NameLabel = 2011;    // "Marke benennen…"
inline constexpr int CommentLine = 2012;  // "Kommentar…"
// The assembler source, in the desktop viewer's Datei menu only.
inline constexpr int SaveSource = 1014;  // "Als Quelltext sichern…"
// The steering file where it cannot be written beside the file, in the same menu.
inline constexpr int SaveSteeringAs = 1015;  // "Steuerdatei sichern unter…"
// A steering file from elsewhere (the page's upload), in the same menu.
inline constexpr int LoadSteering = 1016;  // "Steuerdatei laden…"
// A cassette recording's files, in the desktop viewers' Datei menu only.
inline constexpr int SaveZ80File = 1017;     // "Als z80-Datei sichern…"
inline constexpr int RecordingFiles = 1018;  // "Dateien der Aufnahme"

// Items 2001 to 2012 of the list's context menu.
constexpr bool IsContextCommand(int id) { return id >= Context1 && id <= CommentLine; }

// The desktop viewers' own commands, which the Win32 program does not have:
// keys, the find bar, the list's zoom and the recent files.
inline constexpr int Copy = 3001;          // "Kopieren", Ctrl+C
inline constexpr int SelectAll = 3002;     // Ctrl+A
inline constexpr int Find = 3003;          // Ctrl+F
inline constexpr int FindNext = 3004;      // F3
inline constexpr int FindPrevious = 3005;  // Shift+F3
inline constexpr int GoToAddress = 3006;   // Ctrl+G
inline constexpr int ZoomIn = 3007;        // Ctrl+plus
inline constexpr int ZoomOut = 3008;       // Ctrl+minus
inline constexpr int ZoomReset = 3009;     // Ctrl+0
inline constexpr int RecentFile1 = 3011;   // "Zuletzt geöffnet": 3011 to 3018, newest first
inline constexpr int RecentFile8 = 3018;
inline constexpr int GoBack = 3021;        // Alt+Left
inline constexpr int GoForward = 3022;     // Alt+Right
inline constexpr int StartAddress = 3023;  // Ctrl+Shift+G: the address box of the view, where it has one

// Copy to ZoomReset and GoBack to StartAddress: the commands the shell carries out for the
// desktop viewers' windows.
constexpr bool IsDesktopCommand(int id) {
  return (id >= Copy && id <= ZoomReset) || (id >= GoBack && id <= StartAddress);
}

// Dialog commands the platform sends for Enter and Esc; the main window ignores them.
inline constexpr int DialogOk = 1;
inline constexpr int DialogCancel = 2;

// Controls of the address box.
inline constexpr int AddressField = 1040;
inline constexpr int AddressOk = 1030;
inline constexpr int AddressCancel = 1000;

// The list that shows the Listing.
inline constexpr int ListingList = 1001;

// NOLINTEND(readability-identifier-naming)

}  // namespace quarnel::command
