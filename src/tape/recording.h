// A recording's table of contents, read from the file a piece at a time.
#pragma once

#include <optional>
#include <string>

#include "core/file_port.h"
#include "tape/tape_file.h"
#include "tape/wav_reader.h"

namespace quarnel::tape {

struct RecordingResult {
  std::optional<TapeContents> contents;  // nothing on failure
  std::string failure;                   // the German reason then, Windows-1252
  WavFormat format;
};

RecordingResult ReadRecording(HeldFile& file, Channel channel = Channel::Mix);

}  // namespace quarnel::tape
