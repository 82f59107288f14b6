// Reading a PCM WAV recording a piece at a time: its format from the RIFF
// chunks, then its samples as one channel of floats. A recording of a whole
// cassette side runs to hundreds of megabytes, so it is never held whole; the
// reader keeps one piece of the file and one block of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_port.h"

namespace quarnel::tape {

inline constexpr char kNoRecording[] = "Keine WAV-Aufnahme";
inline constexpr char kUnsupportedRecording[] = "WAV-Format nicht unterst\374tzt (nur PCM mit 8 oder 16 Bit)";
inline constexpr char kRecordingUnreadable[] = "WAV-Aufnahme nicht lesbar";

// Which channel of a stereo recording is decoded; a mono recording has only one.
enum class Channel { Left, Right, Mix };

struct WavFormat {
  std::uint32_t sampleRate = 0;
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint64_t dataOffset = 0;  // of the first sample in the file
  std::uint64_t dataSize = 0;    // bytes of whole frames, never past the file's end
  std::uint64_t FrameCount() const { return dataSize / FrameSize(); }
  std::uint32_t FrameSize() const { return std::uint32_t{channels} * (bitsPerSample / 8u); }
  double Seconds() const { return sampleRate == 0 ? 0.0 : static_cast<double>(FrameCount()) / sampleRate; }
};

// True when the first bytes are those of a RIFF WAVE file, whatever it holds.
bool LooksLikeWav(const std::uint8_t* bytes, std::size_t size);

struct WavOpening {
  std::optional<WavFormat> format;  // nothing on failure
  std::string failure;              // the German reason then, Windows-1252
};

// Finds the "fmt " and "data" chunks. Only PCM (plain or in the extensible
// form) with 8 or 16 bits, one or two channels and 8,000 to 96,000 samples a
// second is taken; a data chunk that claims more than the file holds is cut to
// the file, one whose size is unknown (0 or FFFFFFFFh) runs to the file's end.
WavOpening ReadWavFormat(HeldFile& file);

// The samples, scaled to -1..1, of the channel asked for, block by block.
class WavSamples {
 public:
  WavSamples(HeldFile& file, const WavFormat& format, Channel channel);

  // The next samples, at most kBlockFrames of them; empty at the end. False
  // when the file could not be read; the block is then empty too.
  bool Next(std::vector<float>& block);

  static constexpr std::size_t kBlockFrames = 32768;

 private:
  HeldFile& file_;
  WavFormat format_;
  Channel channel_;
  std::uint64_t nextFrame_ = 0;
  std::vector<std::uint8_t> piece_;
};

}  // namespace quarnel::tape
