// The WAV reader on files written byte by byte here: the chunks it finds,
// what it refuses, and the samples of each channel.
#include "tape/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using tape::Channel;

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}
std::string Le16(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimed) {
  std::string chunk = id + Le32(claimed) + body;
  if (body.size() % 2 == 1) chunk.push_back('\0');
  return chunk;
}
std::string Chunk(const std::string& id, const std::string& body) {
  return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

std::string Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  const std::uint32_t frame = channels * bits / 8u;
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * frame) + Le16(frame) + Le16(bits);
}

std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

struct Opened {
  testing::MemoryFilePort files;
  std::unique_ptr<HeldFile> file;
  explicit Opened(const std::string& bytes) {
    files.files["A.WAV"] = bytes;
    file = files.OpenForReading("A.WAV", FileHold::None).file;
  }
};

std::vector<float> AllSamples(const std::string& bytes, Channel channel) {
  Opened opened(bytes);
  const tape::WavOpening opening = tape::ReadWavFormat(*opened.file);
  EXPECT_TRUE(opening.format) << opening.failure;
  if (!opening.format) return {};
  tape::WavSamples samples(*opened.file, *opening.format, channel);
  std::vector<float> all;
  std::vector<float> block;
  while (samples.Next(block) && !block.empty()) all.insert(all.end(), block.begin(), block.end());
  return all;
}

TEST(WavFormat, FindsTheChunksBehindOthersAndPadding) {
  // A LIST chunk of odd length before the format, its pad byte, then 3 frames of 16-bit stereo.
  const std::string data = Le16(0x4000) + Le16(0xC000) + Le16(0) + Le16(0x7FFF) + Le16(0x8000) + Le16(1);
  const std::string wav = Riff(Chunk("LIST", "abc") + Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", data));
  Opened opened(wav);
  const tape::WavOpening opening = tape::ReadWavFormat(*opened.file);
  ASSERT_TRUE(opening.format) << opening.failure;
  EXPECT_EQ(opening.format->sampleRate, 22050u);
  EXPECT_EQ(opening.format->channels, 2);
  EXPECT_EQ(opening.format->bitsPerSample, 16);
  EXPECT_EQ(opening.format->dataOffset, 12u + 12u + 24u + 8u);
  EXPECT_EQ(opening.format->FrameCount(), 3u);
}

TEST(WavFormat, TakesTheExtensibleFormWithPcmInside) {
  const std::string extensible =
      Format(0xFFFE, 1, 11025, 8) + Le16(22) + Le16(8) + Le32(4) + Le16(1) + std::string(14, '\x10');
  const std::string wav = Riff(Chunk("fmt ", extensible) + Chunk("data", "\200\377"));
  EXPECT_EQ(AllSamples(wav, Channel::Mix), (std::vector<float>{0.0f, 127.0f / 128.0f}));
}

TEST(WavFormat, CutsADataChunkToTheFileAndReadsOneOfUnknownSizeToTheEnd) {
  const std::string format = Chunk("fmt ", Format(1, 1, 8000, 8));
  // Claims 1000 bytes, holds 3.
  EXPECT_EQ(AllSamples(Riff(format + "data" + Le32(1000) + "\200\200\200"), Channel::Left).size(), 3u);
  // Size 0, as a recorder that was stopped leaves it.
  EXPECT_EQ(AllSamples(Riff(format + "data" + Le32(0) + "\200\200\200\200"), Channel::Left).size(), 4u);
  // Half a frame at the end is left out.
  const std::string stereo = Chunk("fmt ", Format(1, 2, 8000, 16));
  EXPECT_EQ(AllSamples(Riff(stereo + "data" + Le32(6) + std::string(6, '\0')), Channel::Left).size(), 1u);
}

TEST(WavFormat, RefusesWhatItCannotReadWithItsReason) {
  struct Refused {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::string data = Chunk("data", std::string(8, '\0'));
  const Refused cases[] = {
      {"no RIFF", "RIFX" + Le32(4) + "WAVE", tape::kNoRecording},
      {"no WAVE", "RIFF" + Le32(4) + "AVI ", tape::kNoRecording},
      {"too short", "RIFF", tape::kNoRecording},
      {"no format before the data", Riff(data), tape::kNoRecording},
      {"no data", Riff(Chunk("fmt ", Format(1, 1, 44100, 16))), tape::kNoRecording},
      {"floating point", Riff(Chunk("fmt ", Format(3, 1, 44100, 32)) + data), tape::kUnsupportedRecording},
      {"24 bits", Riff(Chunk("fmt ", Format(1, 1, 44100, 24)) + data), tape::kUnsupportedRecording},
      {"three channels", Riff(Chunk("fmt ", Format(1, 3, 44100, 16)) + data), tape::kUnsupportedRecording},
      {"4000 samples a second", Riff(Chunk("fmt ", Format(1, 1, 4000, 16)) + data), tape::kUnsupportedRecording},
      {"a format chunk cut short", Riff(Chunk("fmt ", Format(1, 1, 44100, 16).substr(0, 10))),
       tape::kUnsupportedRecording},
  };
  for (const Refused& c : cases) {
    Opened opened(c.bytes);
    const tape::WavOpening opening = tape::ReadWavFormat(*opened.file);
    EXPECT_FALSE(opening.format) << c.what;
    EXPECT_EQ(opening.failure, c.reason) << c.what;
  }
}

TEST(WavSamples, GivesEachChannelOrBothScaledToOne) {
  const std::string data = Le16(0x4000) + Le16(0xC000) + Le16(0x8000) + Le16(0x7FFF);
  const std::string wav = Riff(Chunk("fmt ", Format(1, 2, 48000, 16)) + Chunk("data", data));
  EXPECT_EQ(AllSamples(wav, Channel::Left), (std::vector<float>{0.5f, -1.0f}));
  EXPECT_EQ(AllSamples(wav, Channel::Right), (std::vector<float>{-0.5f, 32767.0f / 32768.0f}));
  EXPECT_EQ(AllSamples(wav, Channel::Mix), (std::vector<float>{0.0f, 0.5f * (-1.0f + 32767.0f / 32768.0f)}));
  // A mono recording has its one channel whatever is asked.
  const std::string mono = Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", std::string("\000\100", 2)));
  EXPECT_EQ(AllSamples(mono, Channel::Right), (std::vector<float>{-1.0f, -0.5f}));
}

// A file whose reads fail from some offset on, as a disk with a bad sector does.
class FailingFile final : public HeldFile {
 public:
  FailingFile(std::string bytes, std::uint64_t failFrom) : bytes_(std::move(bytes)), failFrom_(failFrom) {}
  std::optional<std::uint64_t> Size() override { return bytes_.size(); }
  bool ReadAll(std::uint8_t*, std::size_t) override { return false; }
  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    if (offset + size > failFrom_ || offset + size > bytes_.size()) return false;
    std::memcpy(into, bytes_.data() + offset, size);
    return true;
  }
  bool IsSameFile(const std::string&) override { return false; }

 private:
  std::string bytes_;
  std::uint64_t failFrom_;
};

TEST(WavSamples, ComesInBlocksAndReportsAFailedRead) {
  const std::size_t frames = tape::WavSamples::kBlockFrames + 5;
  const std::string wav = Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", std::string(frames, '\x80')));
  FailingFile file(wav, wav.size());
  const tape::WavOpening opening = tape::ReadWavFormat(file);
  ASSERT_TRUE(opening.format);
  tape::WavSamples samples(file, *opening.format, Channel::Mix);
  std::vector<float> block;
  ASSERT_TRUE(samples.Next(block));
  EXPECT_EQ(block.size(), tape::WavSamples::kBlockFrames);
  ASSERT_TRUE(samples.Next(block));
  EXPECT_EQ(block.size(), 5u);
  ASSERT_TRUE(samples.Next(block));
  EXPECT_TRUE(block.empty());

  FailingFile broken(wav, wav.size() - 3);
  tape::WavSamples cut(broken, *opening.format, Channel::Mix);
  ASSERT_TRUE(cut.Next(block));
  EXPECT_FALSE(cut.Next(block));
  EXPECT_TRUE(block.empty());
}

}  // namespace
}  // namespace quarnel
