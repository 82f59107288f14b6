// The steering file on disk: found beside the viewed file, read when the file
// is opened, written after each change the user makes (replaced atomically,
// never the viewed file), and kept while the window is open where it cannot
// be written.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/file_port.h"
#include "core/view_host.h"
#include "core/view_state.h"
#include "shell/steering_file.h"
#include "shell/window_port.h"

namespace quarnel {

// NAME.EXT.steuer beside NAME.EXT.
std::string SteeringPathOf(const std::string& filePath);

// The steering file at path, read and checked; nothing when there is none.
std::optional<SteeringReading> ReadSteeringFile(FilePort& files, const std::string& path);

// Writes the steering as the file at path; never the viewed file.
[[nodiscard]] bool WriteSteeringFile(const UserSteering& steering, FilePort& files, const std::string& path,
                                     HeldFile* viewed);

inline constexpr char kSteeringSaveTitle[] = "Steuerdatei sichern unter";
inline constexpr char kSteeringLoadTitle[] = "Steuerdatei laden";

// The viewers' steering files: what they read, what they could not write.
class SteeringStore {
 public:
  // The loaded file's steering into state.Steering: the one kept for the file
  // when it could not be written, else its steering file; bad lines are
  // reported in one box.
  void Load(ViewState& state, FilePort& files, ViewHost& host);
  // After a change: written beside the file, or kept, with a message the first time.
  void Save(const ViewState& state, FilePort& files, WindowPort& window);
  // "Steuerdatei sichern unter…": the save dialog proposing NAME.EXT.steuer.
  void SaveAs(const ViewState& state, FilePort& files, WindowPort& window);
  // "Steuerdatei laden…": a steering file chosen in the open dialog (also a
  // z80dasm block or symbol file) replaces the file's steering and is saved
  // as it; its bad lines are reported. True when the steering was replaced.
  bool LoadChosen(ViewState& state, FilePort& files, WindowPort& window);
  // The text of a steering file named name (the page's upload or drop) as the file's steering, saved as it.
  void Take(ViewState& state, FilePort& files, WindowPort& window, std::string_view text, std::string_view name);

 private:
  std::map<std::string, UserSteering> kept_;  // by the viewed file's path
};

}  // namespace quarnel
