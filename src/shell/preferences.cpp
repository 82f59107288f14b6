#include "shell/preferences.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/file_loading.h"
#include "shell/ini_file.h"

namespace quarnel {
namespace {

constexpr char kSection[] = "Prefs";

// A key and its field; the field is an integer or a code with an integer
// underneath, and the file holds the integer as written, whatever it is.
struct PreferenceKey {
  const char* key;
  std::int32_t (*read)(const Preferences&);
  void (*write)(Preferences&, std::int32_t);
};

template <auto Field>
constexpr PreferenceKey Key(const char* key) {
  using Value = std::remove_cvref_t<decltype(std::declval<Preferences&>().*Field)>;
  return {key, [](const Preferences& prefs) { return static_cast<std::int32_t>(prefs.*Field); },
          [](Preferences& prefs, std::int32_t value) { prefs.*Field = static_cast<Value>(value); }};
}

// In the order they are read and written.
constexpr PreferenceKey kPreferenceKeys[] = {
    Key<&Preferences::TextColour>("TXT"),          // text colour, 00BBGGRRh
    Key<&Preferences::BackgroundColour>("HG"),     // background colour, 00BBGGRRh
    Key<&Preferences::Umlauts>("UML"),             // 1 AC1 umlauts, 2 OEM umlauts, 3 umlauts 17h-1Dh
    Key<&Preferences::StartView>("ART"),           // 1 hex dump, 2 text view
    Key<&Preferences::HexRightColumn>("MODE"),     // 0 ASCII, 1 line checksum
    Key<&Preferences::SeparatorLines>("TRENN"),    // 1 on, 0 off
    Key<&Preferences::BlankAfterKeyword>("LEER"),  // 1 on, 0 off
};
static_assert(std::size(kPreferenceKeys) == 7, "every persisted field has its key");

}  // namespace

PreferenceFileRead ReadPreferences(Preferences& prefs, FilePort& files, const std::string& preferenceFile) {
  const TextRead read = files.ReadTextUpTo(preferenceFile, kLargestPreferenceFile);
  if (read.failure == FileFailure::TooLarge) return PreferenceFileRead::TooLarge;
  // An unreadable file reads like one without keys, as the private-profile functions read it.
  const IniFile ini(read.text.value_or(std::string()));
  for (const PreferenceKey& entry : kPreferenceKeys) entry.write(prefs, ini.Integer(kSection, entry.key));
  return read.text ? PreferenceFileRead::Read : PreferenceFileRead::Missing;
}

bool WritePreferences(const Preferences& prefs, FilePort& files, const std::string& preferenceFile) {
  return UpdatePreferenceFile(files, preferenceFile, [&prefs](IniFile& ini) {
    for (const PreferenceKey& entry : kPreferenceKeys) ini.SetInteger(kSection, entry.key, entry.read(prefs));
  });
}

IniFile ReadPreferenceFile(FilePort& files, const std::string& preferenceFile) {
  if (preferenceFile.empty()) return IniFile(std::string_view());
  return IniFile(files.ReadTextUpTo(preferenceFile, kLargestPreferenceFile).text.value_or(std::string()));
}

bool UpdatePreferenceFile(FilePort& files, const std::string& preferenceFile,
                          const std::function<void(IniFile&)>& change) {
  if (preferenceFile.empty()) return false;
  TextRead old = files.ReadTextUpTo(preferenceFile, kLargestPreferenceFile);
  // A file that is there but cannot be read, or is no preference file at all
  // for its size, is left alone rather than replaced by our keys alone.
  if (!old.text && (old.failure == FileFailure::TooLarge || files.Exists(preferenceFile))) return false;
  IniFile ini(old.text.value_or(std::string()));
  change(ini);

  // The folder under ~/.config may not be there yet. Whether making it worked shows when the file is
  // created; a drive's root ("D:" for D:\quarnel.INI) may not even answer as a directory.
  const std::string directory = FolderOf(preferenceFile, files.PathSeparators());
  if (!directory.empty() && !files.Exists(directory)) files.CreateDirectories(directory);
  const CreatedFile created = files.CreateReplacing(preferenceFile);
  return created.file && created.file->Write(ini.Text()) && created.file->Commit();
}

}  // namespace quarnel
