#include "shell/preferences.h"

#include <cstdint>
#include <iterator>
#include <optional>

#include "core/number_format.h"
#include "shell/ini_file.h"

namespace quarnel {
namespace {

constexpr char kSection[] = "Prefs";

struct PreferenceKey {
  const char* key;
  std::int32_t Preferences::*field;
};

// In the order they are read and written.
constexpr PreferenceKey kPreferenceKeys[] = {
    {"TXT", &Preferences::TextColour},          // text colour, 00BBGGRRh
    {"HG", &Preferences::BackgroundColour},     // background colour, 00BBGGRRh
    {"UML", &Preferences::Umlauts},             // 1 AC1 umlauts, 2 OEM umlauts, 3 umlauts 17h-1Dh
    {"ART", &Preferences::StartView},           // 1 hex dump, 2 text view
    {"MODE", &Preferences::HexRightColumn},     // 0 ASCII, 1 line checksum
    {"TRENN", &Preferences::SeparatorLines},    // 1 on, 0 off
    {"LEER", &Preferences::BlankAfterKeyword},  // 1 on, 0 off
};
static_assert(std::size(kPreferenceKeys) == 7, "every persisted field has its key");

// The directory part of a path; empty when it names a file in the current directory.
std::string DirectoryOf(const std::string& path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace

void ReadPreferences(Preferences& prefs, FilePort& files, const std::string& preferenceFile) {
  // An unreadable file reads like one without keys, as the private-profile functions read it.
  const IniFile ini(files.ReadText(preferenceFile).value_or(std::string()));
  for (const PreferenceKey& entry : kPreferenceKeys) prefs.*entry.field = ini.Integer(kSection, entry.key);
}

bool WritePreferences(const Preferences& prefs, FilePort& files, const std::string& preferenceFile) {
  return UpdatePreferenceFile(files, preferenceFile, [&prefs](IniFile& ini) {
    for (const PreferenceKey& entry : kPreferenceKeys)
      ini.SetValue(kSection, entry.key, FormatDecimal(prefs.*entry.field));
  });
}

IniFile ReadPreferenceFile(FilePort& files, const std::string& preferenceFile) {
  if (preferenceFile.empty()) return IniFile(std::string_view());
  return IniFile(files.ReadText(preferenceFile).value_or(std::string()));
}

bool UpdatePreferenceFile(FilePort& files, const std::string& preferenceFile,
                          const std::function<void(IniFile&)>& change) {
  if (preferenceFile.empty()) return false;
  std::optional<std::string> old = files.ReadText(preferenceFile);
  // A file that is there but cannot be read is left alone rather than replaced by our keys alone.
  if (!old && files.Exists(preferenceFile)) return false;
  IniFile ini(old.value_or(std::string()));
  change(ini);

  // The folder under ~/.config may not be there yet. Whether making it worked shows when the file is
  // created; a drive's root ("D:" for D:\quarnel.INI) may not even answer as a directory.
  const std::string directory = DirectoryOf(preferenceFile, files.PathSeparators());
  if (!directory.empty() && !files.Exists(directory)) files.CreateDirectories(directory);
  const CreatedFile created = files.CreateReplacing(preferenceFile);
  return created.file && created.file->Write(ini.Text()) && created.file->Commit();
}

}  // namespace quarnel
