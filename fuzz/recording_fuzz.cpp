// A cassette recording's reader on any bytes. Byte 0 chooses how the rest is
// taken: bit 0 set, as a WAV file whole (its chunks as they come); else as
// the samples of a WAV file around them, whose format bytes 1 to 3 choose
// (8 or 16 bit, mono or stereo, one of the rates), and bits 1 and 2 the
// channel read.
//
// Held to: the reader ends; a file that is no recording it takes is refused
// with a reason; every file found has its bytes from its load to its end
// address, its blocks lie inside the address space, and its z80 file is the
// 32-byte header and those bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "support/memory_file_port.h"
#include "tape/recording.h"
#include "tape/z80_image.h"

namespace quarnel {
namespace {

constexpr std::uint32_t kRates[] = {8000, 11025, 22050, 44100, 48000, 96000};

std::string Le(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return text;
}

std::string AroundSamples(const std::uint8_t* format, const std::uint8_t* samples, std::size_t size) {
  const std::uint16_t bits = (format[0] & 1) ? 16 : 8;
  const std::uint16_t channels = (format[1] & 1) ? 2 : 1;
  const std::uint32_t rate = kRates[format[2] % std::size(kRates)];
  const std::uint32_t frame = channels * bits / 8u;
  std::string wav = "RIFF" + Le(static_cast<std::uint32_t>(36 + size), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) +
                    Le(channels, 2) + Le(rate, 4) + Le(rate * frame, 4) + Le(frame, 2) + Le(bits, 2) + "data" +
                    Le(static_cast<std::uint32_t>(size), 4);
  wav.append(reinterpret_cast<const char*>(samples), size);
  return wav;
}

}  // namespace
}  // namespace quarnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quarnel;
  if (size < 4) return 0;
  testing::MemoryFilePort files;
  const bool whole = (data[0] & 1) != 0;
  files.files["BAND.WAV"] = whole ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                  : AroundSamples(data + 1, data + 4, size - 4);
  const OpenedFile opened = files.OpenForReading("BAND.WAV", FileHold::None);
  FUZZ_CHECK(opened.file != nullptr);
  const auto channel = static_cast<tape::Channel>((data[0] >> 1) % 3);
  const tape::RecordingResult result = tape::ReadRecording(*opened.file, channel);
  if (!result.contents) {
    FUZZ_CHECK(!result.failure.empty());
    return 0;
  }
  FUZZ_CHECK(!whole || result.contents->seconds >= 0);
  for (const tape::TapeFile& file : result.contents->files) {
    FUZZ_CHECK(file.end >= file.load);
    const std::vector<std::uint8_t> image = file.Image();
    FUZZ_CHECK(image.size() == std::size_t{file.end} - file.load + 1);
    const std::vector<std::uint8_t> z80 = tape::Z80Image(file);
    FUZZ_CHECK(z80.size() == 32 + image.size());
    FUZZ_CHECK(std::memcmp(z80.data() + 32, image.data(), image.size()) == 0);
    FUZZ_CHECK(z80[13] == 0xD3 && z80[14] == 0xD3 && z80[15] == 0xD3);
    for (const tape::TapeBlock& block : file.blocks) FUZZ_CHECK(block.address + block.bytes.size() <= 0x10000 + 256);
  }
  return 0;
}
