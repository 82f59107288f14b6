// Over generated files full of the structures that copy a file's bytes into a
// line (z80 headers, start frames, Paket-X names, texts after RST 18h with
// cursor positions, BASIC lines, packed texts), their names and positions
// drawn from the control bytes: no line of any view holds LF or CR, no line of
// the source holds a byte below 20h, and pasmo assembles the source to the
// file's data wherever the data does not run past FFFFh.
#include <gtest/gtest.h>

#include <random>

#include "core/file_kind.h"
#include "support/pasmo.h"
#include "views/program_analysis.h"
#include "views/view_builder.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::Bytes;

constexpr int kFiles = 150;

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  std::uint8_t Byte() { return static_cast<std::uint8_t>(random_()); }
  std::size_t Below(std::size_t n) { return random_() % n; }
  // Half of the time a control byte, LF and CR most of all.
  std::uint8_t Nasty() {
    switch (Below(6)) {
      case 0: return 0x0A;
      case 1: return 0x0D;
      case 2: return static_cast<std::uint8_t>(Below(0x20));
      case 3: return static_cast<std::uint8_t>(0x80 | Below(0x20));  // 8Ah and 8Dh among them
      default: return static_cast<std::uint8_t>(0x20 + Below(0x60));
    }
  }
  std::uint8_t NonZeroNasty() {
    const std::uint8_t byte = Nasty();
    return byte == 0 ? 0x0A : byte;
  }

  void Piece(Bytes& out) {
    switch (Below(7)) {
      case 0: out.insert(out.end(), {0x00, 0x09, Nasty(), 0x0D}); break;  // start frame
      case 1: {                                                           // Paket-X header
        out.insert(out.end(), {0x8D, 0x00});
        for (std::size_t i = Below(12) + 1; i > 0; --i) out.push_back(NonZeroNasty());
        out.insert(out.end(), {0x00, 0xCD, Below(2) ? std::uint8_t{0x03} : std::uint8_t{0x06}, 0xE0});
        for (int i = 0; i < 11; ++i) out.push_back(Byte());
        break;
      }
      case 2: {  // a text after RST 18h with a cursor position
        out.insert(out.end(), {0xDF, 0x0E, static_cast<std::uint8_t>(Nasty() & 0x7F),
                               static_cast<std::uint8_t>(Nasty() & 0x7F), Nasty(), Nasty()});
        for (std::size_t i = Below(4); i > 0; --i) out.push_back(static_cast<std::uint8_t>(Nasty() & 0x7F));
        out.push_back(static_cast<std::uint8_t>(Nasty() | 0x80));
        break;
      }
      case 3: out.insert(out.end(), {0x53, 0x43, 0x48, Byte(), Byte()}); break;  // SCH
      default:
        for (std::size_t i = Below(24); i > 0; --i) out.push_back(Byte());
    }
  }

  // Machine code of pieces, a BASIC program or a packed text; a z80 header in front of some.
  Bytes File(std::uint16_t& origin) {
    Bytes data;
    switch (Below(7)) {
      case 6:
        // A text of a PC, its lines ended by CR LF, a lone CR or a lone LF.
        for (std::size_t i = Below(300) + 1; i > 0; --i) data.push_back(NonZeroNasty());
        origin = 0;
        return data;
      case 0: {
        std::vector<testing::BasicLine> lines;
        for (std::size_t n = Below(5) + 1; n > 0; --n) {
          Bytes text;
          for (std::size_t i = Below(10) + 1; i > 0; --i) text.push_back(NonZeroNasty());
          lines.push_back({static_cast<std::uint16_t>(10 * n), text});
        }
        data = testing::BasicProgramBytes(lines);
        origin = 0x60F7;
        return data;
      }
      case 1:
        // The packed text's screen: CR ends a line, 00h the text.
        data = testing::Cat({testing::Fill(64, 0x20), Bytes{0x0C}});
        for (std::size_t i = Below(200) + 1; i > 0; --i) data.push_back(NonZeroNasty());
        data.push_back(0x00);
        origin = 0x2000;
        return data;
      default:
        for (std::size_t n = Below(20) + 1; n > 0; --n) Piece(data);
    }
    // Now and then one that runs past FFFFh.
    origin = Below(8) == 0 ? static_cast<std::uint16_t>(0x10000 - Below(data.size() + 1))
                           : static_cast<std::uint16_t>(Below(0x10000 - data.size()));
    if (Below(3) == 0) {
      std::string name;
      for (int i = 0; i < 16; ++i) name.push_back(static_cast<char>(NonZeroNasty()));
      const Bytes header = testing::Z80Header(origin, static_cast<std::uint16_t>(origin + data.size() - 1), origin,
                                              testing::Text("QRN014"), NonZeroNasty(), name);
      data.insert(data.begin(), header.begin(), header.end());
    }
    return data;
  }

 private:
  std::mt19937 random_;
};

struct GeneratedFiles : testing::ViewFixture {
  void Open(const Bytes& file, std::uint16_t origin, UmlautMode umlauts) {
    state = ViewState{};
    Load(file);
    state.Prefs.Umlauts = umlauts;
    state.DisplayAddress = origin;
    DetectFileKind(state, host);
    // A file of no known kind is taken as code, as the answer Yes takes it.
    if (state.CurrentKind == FileKind::KindUnknown) state.CurrentKind = FileKind::KindCode;
  }
};

TEST_F(GeneratedFiles, NoLineBreaksApartAndTheSourceAssemblesToTheData) {
  Generator generate(29);
  int assembled = 0;
  for (int n = 0; n < kFiles; ++n) {
    std::uint16_t origin = 0;
    const Bytes file = generate.File(origin);
    SCOPED_TRACE("file " + std::to_string(n) + ": " + std::to_string(file.size()) + " bytes at " +
                 std::to_string(origin));
    for (const UmlautMode umlauts : {UmlautMode::Ac1Umlauts, UmlautMode::OemUmlauts, UmlautMode::Ac1Umlauts17h}) {
      for (const bool analyse : {false, true}) {
        for (const ViewMode view : {ViewMode::HexDump, ViewMode::TextView}) {
          Open(file, origin, umlauts);
          state.AnalyseFlow = analyse;
          BuildView(state, host, state.CurrentKind, view);
          for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
            const std::string_view line = state.Lines.LineAt(i);
            ASSERT_EQ(line.find_first_of("\r\n"), std::string_view::npos)
                << "line " << i << " of the view " << static_cast<int>(view) << ": " << line;
          }
        }
      }
    }
    Open(file, origin, UmlautMode::Ac1Umlauts);
    Listing source;
    BuildAssemblerSource(state, source);
    for (std::size_t i = 0; i < source.LineCount(); ++i) {
      const std::string_view line = source.LineAt(i);
      for (const char c : line) ASSERT_GE(static_cast<unsigned char>(c), 0x20u) << "source line " << i << ": " << line;
    }
    const std::size_t dataStart = state.File.HasZ80Header ? 32 : 0;
    const std::size_t dataSize = file.size() - dataStart;
    if (ReassemblyOrigin(state) + dataSize > 0x10000) continue;
    const testing::Assembled back = testing::AssembleWithPasmo(source);
    ASSERT_TRUE(back.bytes.has_value()) << back.messages;
    ASSERT_TRUE(*back.bytes == Bytes(file.begin() + static_cast<std::ptrdiff_t>(dataStart), file.end()))
        << "pasmo made " << back.bytes->size() << " bytes of " << dataSize;
    ++assembled;
  }
  EXPECT_GT(assembled, kFiles / 2) << "most files were assembled";
}

}  // namespace
}  // namespace quarnel
