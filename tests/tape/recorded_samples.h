// The sample files as the tests save them to tape, and a tape's recording in
// the in-memory file system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/memory_file_port.h"
#include "support/whole_file.h"
#include "tape/encoder/tape_encoder.h"

namespace quarnel::testing::tape {

inline std::vector<std::uint8_t> SampleBytes(const std::string& name) {
  return WholeFileBytes(std::string(QUARNEL_SAMPLES_DIR) + "/" + name);
}

// Every sample one after the other: some 1.3 KB, several records of the standard format.
inline std::vector<std::uint8_t> AllSamples() {
  std::vector<std::uint8_t> bytes;
  for (const char* name : {"AUTO_2000_2011_2000.BIN", "HALLO_2000_200C_2000.BIN", "INFO.BIN", "LESEN.BIN",
                           "LIESMICH.TXT", "PIEP.Z80", "QUADRAT.BAS", "QUADRAT.BIN", "SPIEL_2000_27FF_2000.BIN",
                           "UMLAUTE.BIN", "UMLAUTE.TXT", "ZAEHLER.ASM", "ZEICHEN.BIN"}) {
    const std::vector<std::uint8_t> sample = SampleBytes(name);
    bytes.insert(bytes.end(), sample.begin(), sample.end());
  }
  return bytes;
}

// A steady tone of so many half-waves, each `seconds` long: sound that is no file.
inline Signal Tone(int halfWaves, double seconds) {
  Signal tone;
  for (int i = 0; i < halfWaves; ++i) tone.push_back({seconds, i % 2 == 0});
  return tone;
}

}  // namespace quarnel::testing::tape
