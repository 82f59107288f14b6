// The one place where the shell's Windows-1252 bytes meet Qt's strings.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel::qt {

// The listing's and the messages' bytes as Qt text.
QString FromCp1252(std::string_view bytes);
// Typed text back to bytes; nothing when a character has no Windows-1252 byte.
[[nodiscard]] std::optional<std::string> ToCp1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool MapsToCp1252(const QString& text);

// File names come from the file system, which holds UTF-8 on Linux; the shell
// passes them through unchanged. Valid UTF-8 is read as such, anything else
// (a name the shell made, such as "(keine Datei geladen)") as Windows-1252.
QString FromFileSystemText(std::string_view bytes);
// A path as the file port needs it: the file system's own bytes.
std::string ToFileSystemPath(const QString& path);

// Tabs expanded to the list's default tab stops, every eight columns.
QString ExpandTabs(const QString& line);
inline constexpr int kTabStopColumns = 8;

// A message box text with Windows line breaks (CR LF, or CR or LF alone) as
// Qt line breaks; "CR CR" stays an empty line.
QString MessageText(std::string_view bytes);

}  // namespace quarnel::qt
