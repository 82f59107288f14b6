#include "shell/startup.h"

#include "core/constant_texts.h"
#include "core/file_loading.h"
#include "core/text_routines.h"
#include "shell/open_file_dialog.h"
#include "shell/preferences.h"

namespace quarnel {
namespace {

constexpr char kLinuxPreferenceFolder[] = "quarnel/";

// An environment variable that names an absolute directory, with its trailing "/".
std::optional<std::string> AbsoluteDirectory(FilePort& files, const char* name) {
  std::optional<std::string> value = files.Environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  if (value->back() != '/') value->push_back('/');
  return value;
}

void SeedWorkingCopies(ViewState& state) {
  state.SeparatorLines = state.Prefs.SeparatorLines;
  state.BlankAfterKeyword = state.Prefs.BlankAfterKeyword;
  state.CurrentView = static_cast<ViewMode>(state.Prefs.StartView);
  state.HexRightColumn = state.Prefs.HexRightColumn;
}

// Without a preference file the built-in preferences hold, the hex dump first among them.
void TakeDefaults(ViewState& state) {
  state.Prefs = Preferences{};
  SeedWorkingCopies(state);
}

// A name without a directory is looked for beside the program on
// Windows and, as a shell user expects, in the current directory on Linux.
void NameTheFile(LoadedFile& file, const std::string& argument, const std::string& programDirectory,
                 std::string_view separators, PlatformStyle style) {
  if (argument.find_first_of(separators) != std::string::npos) {
    file.Path = argument;
    return;
  }
  file.DisplayName = argument;
  file.Path.clear();
  if (style == PlatformStyle::Windows) AppendTexts(file.Path, programDirectory);
  AppendTexts(file.Path, argument);
}

}  // namespace

std::string ProgramDirectory(FilePort& files) { return FolderFromPath(files.ProgramPath(), files.PathSeparators()); }

bool FileExists(FilePort& files, const std::string& name) { return !name.empty() && files.Exists(name); }

std::string PreferenceFilePath(FilePort& files, PlatformStyle style) {
  std::string path;
  if (style == PlatformStyle::Windows) {
    AppendTexts(path, ProgramDirectory(files), kPreferenceFileName);
  } else if (const std::optional<std::string> config = AbsoluteDirectory(files, "XDG_CONFIG_HOME")) {
    AppendTexts(path, *config, kLinuxPreferenceFolder, kPreferenceFileName);
  } else if (const std::optional<std::string> home = AbsoluteDirectory(files, "HOME")) {
    AppendTexts(path, *home, ".config/", kLinuxPreferenceFolder, kPreferenceFileName);
  }
  return path;
}

StartupResult Startup(ViewState& state, WindowPort& window, FilePort& files, const FetchResult& argument1,
                      PlatformStyle style) {
  // 1. Nothing given yet. The Win32 program's menu has only the first two umlaut modes.
  StartupResult result;
  state.Umlauts17hOffered = style != PlatformStyle::Windows;
  state.FlowAnalysisOffered = style != PlatformStyle::Windows;
  state.RecordingsOffered = style != PlatformStyle::Windows;
  std::string argument;
  state.File.DisplayName.clear();

  // 2. The first argument, or else the open dialog.
  if (argument1.code == FetchCode::Found && !argument1.argument.empty()) {
    argument = argument1.argument;
  } else {
    argument = ChooseOpenFile(window, state);
  }
  result.FileGiven = !argument.empty();

  // 3. The program's directory and the preference file.
  const std::string programDirectory = ProgramDirectory(files);
  result.PreferenceFile = PreferenceFilePath(files, style);

  // 4. The preferences or the defaults; nothing is written now.
  if (FileExists(files, result.PreferenceFile)) {
    if (ReadPreferences(state.Prefs, files, result.PreferenceFile) == PreferenceFileRead::TooLarge) {
      MessageBoxRequest box{kPreferenceFileTooLong, kErrorCaption, MessageButtons::Ok, MessageOwner::None};
      box.reason = kPreferenceFileKept;
      window.ShowMessage(box);
      TakeDefaults(state);
    } else {
      SeedWorkingCopies(state);
    }
  } else {
    TakeDefaults(state);
  }

  // 5. The background brush belongs to the front end (see Startup's declaration).
  // 6. The constant texts, ready before the first view is built.
  SeparatorLine();
  ContinuationPrefix();

  // 7. Path and DisplayName.
  if (result.FileGiven) {
    NameTheFile(state.File, argument, programDirectory, files.PathSeparators(), style);
  } else {
    state.File.DisplayName = kNoFileLoaded;
    state.CurrentView = ViewMode::NoView;
  }
  return result;
}

}  // namespace quarnel
