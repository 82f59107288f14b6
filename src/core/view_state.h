// The one program-wide record: the loaded file, the preferences, what is shown
// and how, and the Listing. The program owns one and passes it to the code
// that works on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_view.h"
#include "core/codes.h"
#include "core/file_port.h"
#include "core/listing.h"
#include "core/user_steering.h"
#include "core/z80_header.h"

namespace quarnel {

inline constexpr std::uint32_t kMaxFileSize = 65536;
inline constexpr char kNoFileLoaded[] = "(keine Datei geladen)";

struct LoadedFile {
  std::string Path;
  std::string DisplayName = kNoFileLoaded;
  std::unique_ptr<HeldFile> Handle;
  std::vector<std::uint8_t> Bytes;
  std::uint32_t Size = 0;
  bool Loaded = false;
  bool HasZ80Header = false;

  // Offset of the first data byte: 32 behind a z80 header, else 0.
  std::uint32_t DataStart() const { return HasZ80Header ? kZ80HeaderSize : 0; }
  // The whole file.
  ByteView All() const { return ByteView(Bytes.data(), std::size_t{Size}); }
  // The data behind a z80 header (empty when a header-marked file is shorter than the header).
  ByteView Data() const { return All().From(DataStart()); }
};

// The seven persisted values, as the preference file holds them; the member
// initialisers are the built-in preferences, used when there is no file.
struct Preferences {
  std::int32_t TextColour = 0x000000;
  std::int32_t BackgroundColour = 0xFFFFFF;
  UmlautMode Umlauts = UmlautMode::Ac1Umlauts;
  std::int32_t StartView = static_cast<std::int32_t>(ViewMode::HexDump);
  std::int32_t HexRightColumn = 0;
  std::int32_t SeparatorLines = 1;
  std::int32_t BlankAfterKeyword = 1;

  bool operator==(const Preferences&) const = default;
};

struct ViewState {
  LoadedFile File;
  Preferences Prefs;
  ViewMode CurrentView = ViewMode::NoView;
  FileKind CurrentKind = FileKind::KindUnknown;
  std::uint32_t PackedTextOffset = 0;  // from DataStart, kinds 2 and 21
  std::int32_t EdasTextEnd = 0;        // from DataStart, kind 3
  std::uint32_t DisplayAddress = 0;    // 0 to FFFFh
  // Working copies of three preferences; the context menu changes only these.
  std::int32_t HexRightColumn = Preferences{}.HexRightColumn;
  std::int32_t SeparatorLines = Preferences{}.SeparatorLines;
  std::int32_t BlankAfterKeyword = Preferences{}.BlankAfterKeyword;
  // The reassembly's program-flow analysis and the entries the user added:
  // kept while the program runs, never a preference.
  bool AnalyseFlow = false;
  std::vector<std::uint16_t> UserEntries;  // cleared when the file is closed
  // What the file's steering file says, and what the user has marked since; cleared with the file.
  UserSteering Steering;
  // The desktop viewer offers the analysis in its context menu; the Win32
  // program, whose menus stay as they are, does not. Start-up decides.
  bool FlowAnalysisOffered = false;
  // The desktop viewers open a cassette recording as the list of its files;
  // the Win32 program, which stays as it is, takes it as any file.
  bool RecordingsOffered = false;
  Listing Lines;
  // False in the Win32 program, whose menu offers only the first two umlaut modes.
  bool Umlauts17hOffered = true;
  // The desktop viewers' open dialog counts ROM images among the supported
  // files; the Win32 program's stays as it is. The front end sets it before start-up.
  bool RomFilesOffered = false;
};

// The working copies as the views read them: the separator lines and the
// blank after a keyword are on only at 1, the checksum column at anything but 0.
[[nodiscard]] inline bool SeparatorsOn(const ViewState& state) { return state.SeparatorLines == 1; }
[[nodiscard]] inline bool BlankAfterKeywordOn(const ViewState& state) { return state.BlankAfterKeyword == 1; }
[[nodiscard]] inline bool ChecksumColumnOn(const ViewState& state) { return state.HexRightColumn != 0; }

// The umlaut mode the views and the menu go by: Prefs.Umlauts, except that
// where Ac1Umlauts17h is not offered its value counts as one outside the modes
// (0): nothing is converted and the umlaut commands keep their states.
[[nodiscard]] inline UmlautMode UmlautsInForce(const ViewState& state) {
  if (state.Prefs.Umlauts == UmlautMode::Ac1Umlauts17h && !state.Umlauts17hOffered) return UmlautMode{0};
  return state.Prefs.Umlauts;
}

}  // namespace quarnel
