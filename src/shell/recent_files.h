// The last files shown, newest first, as the desktop viewers offer them under
// "Zuletzt geöffnet" and keep them in the preference file's [Zuletzt].
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/view_host.h"
#include "shell/ini_file.h"

namespace quarnel {

inline constexpr char kRecentSection[] = "Zuletzt";
inline constexpr std::size_t kRecentCount = 8;
// The Datei menu's drop-down, Windows-1252.
inline constexpr char kRecentMenuText[] = "&Zuletzt ge\366ffnet";

class RecentFiles {
 public:
  // The path goes to the front, once; the ninth falls off. A path the file
  // cannot hold on one line (CR, LF) or an empty one is not kept.
  void Add(const std::string& path);
  // How a path is kept: the desktop front end makes a relative one whole, so
  // that the entry opens from any folder later. Kept as given without one.
  void SetPathMaker(std::function<std::string(const std::string&)> whole) { whole_ = std::move(whole); }
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }

  // Keys DATEI1 to DATEI8; an empty or missing key ends nothing, it is passed over.
  void Read(const IniFile& ini);
  // All eight keys, the unused ones empty, so that a shorter list leaves no old names behind.
  void Write(IniFile& ini) const;

 private:
  std::vector<std::string> paths_;
  std::function<std::string(const std::string&)> whole_;
};

// The menu item for entry `index` (0-based): "&1 PATH", with an ampersand in
// the path doubled so that it shows as itself. The path stays in the file
// system's bytes.
std::string RecentMenuItemText(std::size_t index, const std::string& path);

// The message when a chosen entry's file is gone; the entry leaves the list.
MessageBoxRequest MissingRecentFileMessage(const std::string& path);

}  // namespace quarnel
