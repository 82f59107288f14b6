// quarnel-make-recording: a recording from AC1 files, made by the tests'
// recorder, for the browser suite, the README's examples and trying things out.
//
//   quarnel-make-recording OUT.wav [--rate HZ] [--bits 8|16] [--stereo] [--seed N]
//                          [--speed X] [--wow X] [--noise X] [--jitter CYCLES] [--clock HZ]
//                          [--rise S] [--fall S] [--lowpass S] [--highpass HZ] [--allpass HZ]
//                          [--hum X] [--hiss X] [--dc X] [--invert] [--level X] [--pause S]
//                          [--after S] [--tail S] [--burst FROM S] [--dropout FROM S] [--speech FROM S LEVEL]
//                          [--words FROM S LEVEL]
//                          PIECE...
//   PIECE: ac1 NAME LOAD RUN FILE | basic NAME FILE | turbo NAME TYPE LOAD FILE | tone SECONDS
// --level and --pause hold for the pieces that follow them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tape/encoder/tape_encoder.h"

namespace {

using namespace quarnel::testing::tape;

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quarnel-make-recording: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint16_t Hex(const std::string& text) {
  return static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
}

int Usage() {
  std::fprintf(stderr,
               "usage: quarnel-make-recording OUT.wav [--rate HZ] [--bits 8|16] [--stereo] [--seed N] [--speed X] "
               "[--wow X] [--noise X] [--jitter CYCLES] [--clock HZ] [--rise S] [--fall S] [--lowpass S] "
               "[--highpass HZ] [--allpass HZ] [--hum X] [--hiss X] [--dc X] [--invert] [--level X] [--pause S] "
               "[--after S] [--tail S] [--burst FROM S] [--dropout FROM S] [--speech FROM S LEVEL] [--words FROM S "
               "LEVEL] PIECE...\n"
               "  PIECE: ac1 NAME LOAD RUN FILE | basic NAME FILE | turbo NAME TYPE LOAD FILE | tone SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string out = args[0];
  Recording recording;
  Recorder recorder;
  std::vector<TapePiece> pieces;
  MachineTiming timing;
  double level = 0.7;
  double pause = 0.5;
  double tail = 0;  // the last half-wave of the last piece cut to this many seconds, the recording ending there
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto need = [&](std::size_t count) {
      if (i + count >= args.size()) std::exit(Usage());
    };
    // The options that take one number, and where it goes.
    const std::pair<const char*, double*> numbers[] = {{"--speed", &recorder.speed},
                                                       {"--wow", &recorder.wowDepth},
                                                       {"--noise", &recorder.noise},
                                                       {"--rise", &recorder.riseSeconds},
                                                       {"--fall", &recorder.fallSeconds},
                                                       {"--lowpass", &recorder.lowPassSeconds},
                                                       {"--highpass", &recorder.highPassHz},
                                                       {"--allpass", &recorder.allPassHz},
                                                       {"--hum", &recorder.humLevel},
                                                       {"--hiss", &recorder.hissLevel},
                                                       {"--dc", &recorder.dcOffset},
                                                       {"--jitter", &timing.jitterCycles},
                                                       {"--clock", &timing.clockHz},
                                                       {"--level", &level},
                                                       {"--pause", &pause},
                                                       {"--after", &recording.silenceAfter},
                                                       {"--tail", &tail}};
    const auto number =
        std::find_if(std::begin(numbers), std::end(numbers), [&a](const auto& option) { return a == option.first; });
    if (number != std::end(numbers)) {
      need(1);
      *number->second = std::stod(args[++i]);
      continue;
    }
    if (a == "--seed") {
      need(1);
      recorder.seed = timing.seed = static_cast<unsigned>(std::stoul(args[++i]));
    } else if (a == "--invert") {
      recorder.inverted = true;
    } else if (a == "--burst" || a == "--dropout") {
      need(2);
      const auto kind = a == "--burst" ? TapeDamage::Kind::Burst : TapeDamage::Kind::DropOut;
      recorder.damages.push_back({kind, std::stod(args[i + 1]), std::stod(args[i + 2])});
      i += 2;
    } else if (a == "--speech" || a == "--words") {
      need(3);
      const auto kind = a == "--speech" ? TapeDamage::Kind::Speech : TapeDamage::Kind::Words;
      recorder.damages.push_back({kind, std::stod(args[i + 1]), std::stod(args[i + 2]), std::stod(args[i + 3])});
      i += 3;
    } else if (a == "--rate") {
      need(1);
      recording.sampleRate = static_cast<std::uint32_t>(std::stoul(args[++i]));
    } else if (a == "--bits") {
      need(1);
      recording.bits = static_cast<std::uint16_t>(std::stoul(args[++i]));
    } else if (a == "--stereo") {
      recording.channels = 2;
      recording.signalChannel = 2;
    } else if (a == "ac1") {
      need(4);
      StandardSave save;
      save.name = args[i + 1];
      save.blocks = {{Hex(args[i + 2]), Bytes(args[i + 4])}};
      save.run = Hex(args[i + 3]);
      pieces.push_back({SaveStandard(save, timing), level, pause});
      i += 4;
    } else if (a == "basic") {
      need(2);
      pieces.push_back({SaveBasic(args[i + 1], Bytes(args[i + 2]), timing), level, pause});
      i += 2;
    } else if (a == "turbo") {
      need(4);
      TurboSave save;
      save.name = args[i + 1];
      save.type = args[i + 2].empty() ? 'P' : args[i + 2][0];
      save.load = Hex(args[i + 3]);
      save.bytes = Bytes(args[i + 4]);
      pieces.push_back({SaveTurbo(save, timing), level, pause});
      i += 4;
    } else if (a == "tone") {
      need(1);
      const double seconds = std::stod(args[++i]);
      Signal tone;
      for (int n = 0; n < static_cast<int>(seconds * 1000 * 2); ++n) tone.push_back({0.0005, n % 2 == 0});
      pieces.push_back({tone, level, pause});
    } else {
      return Usage();
    }
  }
  if (tail > 0 && !pieces.empty() && !pieces.back().signal.empty()) {
    pieces.back().signal.back().seconds = tail;
    recording.silenceAfter = 0;
  }
  const std::string wav = RecordTape(pieces, recorder, recording);
  std::ofstream file(out, std::ios::binary);
  file.write(wav.data(), static_cast<std::streamsize>(wav.size()));
  return file ? 0 : 1;
}
