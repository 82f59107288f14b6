/*
 * Finds the samples in a RIFF/WAVE recording and hands them out as blocks of floats for one
 * channel. ReadWavFormat must come first: it walks the chunks and yields a WavFormat whose data
 * offset and size lie within the file. WavSamples then reads from that offset, one block per call,
 * so the whole sound need not be in memory. A failed opening carries its reason as text instead of
 * a format.
 */
#include "tape/wav_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quarnel::tape {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kSmallestRate = 8000;
constexpr std::uint32_t kLargestRate = 96000;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
// Chunks before the data are small; a longer one is skipped without reading it.
constexpr std::uint32_t kLongestFormatChunk = 64;

// Least significant byte first, whatever the machine's own order: 44 AC 00 00 gives 0xAC44, which
// is 44100.
std::uint32_t Word32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t Word16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

WavOpening Failed(const char* reason) { return {std::nullopt, reason}; }

// The format chunk's fields; false for anything but PCM that this reader takes.
bool TakeFormat(const std::uint8_t* chunk, std::uint32_t size, WavFormat& format) {
  // The fields read below end at byte 16, with the bits per sample.
  if (size < 16) return false;
  std::uint16_t tag = Word16(chunk);
  // Byte 26 ends the sub-format's tag. A shorter extensible chunk keeps its own tag and is refused
  // at the return.
  if (tag == kFormatExtensible && size >= 26) tag = Word16(chunk + 24);  // the sub-format's first two bytes
  format.channels = Word16(chunk + 2);
  format.sampleRate = Word32(chunk + 4);
  format.bitsPerSample = Word16(chunk + 14);
  return tag == kFormatPcm && (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.sampleRate >= kSmallestRate &&
         format.sampleRate <= kLargestRate;
}

}  // namespace

bool LooksLikeWav(const std::uint8_t* bytes, std::size_t size) {
  return size >= kRiffHeader && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

WavOpening ReadWavFormat(HeldFile& file) {
  const std::optional<std::uint64_t> fileSize = file.Size();
  if (!fileSize) return Failed(kRecordingUnreadable);
  std::array<std::uint8_t, kRiffHeader> riff{};
  if (*fileSize < kRiffHeader || !file.ReadAt(0, riff.data(), riff.size())) return Failed(kNoRecording);
  if (!LooksLikeWav(riff.data(), riff.size())) return Failed(kNoRecording);

  WavFormat format;
  bool formatSeen = false;
  // 64 bits wide, so that adding a chunk size near 4 GiB cannot wrap and send the walk backwards.
  std::uint64_t at = kRiffHeader;
  while (at + kChunkHeader <= *fileSize) {
    std::array<std::uint8_t, kChunkHeader> header{};
    if (!file.ReadAt(at, header.data(), header.size())) return Failed(kRecordingUnreadable);
    const std::uint32_t size = Word32(header.data() + 4);
    const std::uint64_t body = at + kChunkHeader;
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<std::uint8_t, kLongestFormatChunk> chunk{};
      const std::uint32_t taken = std::min(size, kLongestFormatChunk);
      if (body + taken > *fileSize || !file.ReadAt(body, chunk.data(), taken)) return Failed(kNoRecording);
      if (!TakeFormat(chunk.data(), taken, format)) return Failed(kUnsupportedRecording);
      formatSeen = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      // Without a format the frame size is unknown, so the format chunk has to precede the data.
      if (!formatSeen) return Failed(kNoRecording);
      // Cannot go below zero: the loop's condition holds body to at most the file's size.
      const std::uint64_t rest = *fileSize - body;
      // A size of 0 or all ones counts as not filled in, and the data runs to the file's end; a
      // size past the end is cut to it.
      const std::uint64_t claimed = size == 0 || size == 0xFFFFFFFFu ? rest : std::min<std::uint64_t>(size, rest);
      format.dataOffset = body;
      // Whole frames only: with 4-byte frames, 1003 bytes become 1000.
      format.dataSize = claimed - claimed % format.FrameSize();
      return {format, ""};
    }
    // A chunk at 12 with 5 bytes has its body at 20 and the next header at 26.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return Failed(kNoRecording);
}

WavSamples::WavSamples(HeldFile& file, const WavFormat& format, Channel channel)
    : file_(file), format_(format), channel_(format.channels == 1 ? Channel::Left : channel) {}

// An empty block with true is the end of the sound; false is a failed read, which leaves the
// position where it was.
bool WavSamples::Next(std::vector<float>& block) {
  block.clear();
  // At most one block of frames, so the count fits a size_t on a 32-bit build too.
  const auto frames =
      static_cast<std::size_t>(std::min<std::uint64_t>(kBlockFrames, format_.FrameCount() - nextFrame_));
  if (frames == 0) return true;
  const std::uint32_t frameSize = format_.FrameSize();
  piece_.resize(frames * frameSize);
  if (!file_.ReadAt(format_.dataOffset + nextFrame_ * frameSize, piece_.data(), piece_.size())) return false;
  nextFrame_ += frames;
  block.resize(frames);
  const std::uint8_t* p = piece_.data();
  const bool wide = format_.bitsPerSample == 16;
  // Both widths land in -1 to just under 1: 16-bit samples are signed, 8-bit ones unsigned around
  // 128, so 0 gives -1 and 255 gives 127/128.
  const auto sample = [wide](const std::uint8_t* at) {
    return wide ? static_cast<float>(static_cast<std::int16_t>(Word16(at))) * (1.0f / 32768.0f)
                : (static_cast<float>(*at) - 128.0f) * (1.0f / 128.0f);
  };
  const std::size_t bytes = wide ? 2 : 1;
  if (format_.channels == 1) {
    for (std::size_t i = 0; i < frames; ++i) block[i] = sample(p + i * bytes);
  } else if (channel_ == Channel::Mix) {
    // Halving the sum keeps the mix in the range of a single channel.
    for (std::size_t i = 0; i < frames; ++i) {
      const std::uint8_t* frame = p + i * frameSize;
      block[i] = 0.5f * (sample(frame) + sample(frame + bytes));
    }
  } else {
    const std::size_t offset = channel_ == Channel::Right ? bytes : 0;
    for (std::size_t i = 0; i < frames; ++i) block[i] = sample(p + i * frameSize + offset);
  }
  return true;
}

}  // namespace quarnel::tape
