/*
 * Passes a WAV file block by block through the edge streams into the scanner, which gathers the
 * contents. A failed read drops the files found so far and leaves the reason and the format; an
 * empty block is the normal end.
 */
#include "tape/recording.h"

#include <vector>

#include "tape/edge_streams.h"
#include "tape/tape_scanner.h"

namespace quarnel::tape {

RecordingResult ReadRecording(HeldFile& file, Channel channel) {
  RecordingResult result;
  const WavOpening opening = ReadWavFormat(file);
  if (!opening.format) {
    result.failure = opening.failure;
    return result;
  }
  result.format = *opening.format;
  WavSamples samples(file, result.format, channel);
  EdgeStreams edges(result.format.sampleRate, result.format.bitsPerSample);
  TapeScanner scanner;
  std::vector<float> block;
  block.reserve(WavSamples::kBlockFrames);
  for (;;) {
    if (!samples.Next(block)) {
      result.failure = kRecordingUnreadable;
      return result;
    }
    if (block.empty()) break;
    edges.Feed(block.data(), block.size(), scanner);
  }
  // Taken before the streams finish, since the held samples they feed themselves would count
  // towards the length.
  const double end = edges.Time();
  edges.Finish(scanner);
  scanner.Finish(end);
  result.contents = scanner.TakeContents();
  return result;
}

}  // namespace quarnel::tape
