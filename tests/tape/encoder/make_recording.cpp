// quarnel-make-recording: a recording from AC1 files, made by the tests'
// recorder, for the browser suite, the README's examples and trying things out.
//
//   quarnel-make-recording OUT.wav [--rate HZ] [--bits 8|16] [--stereo]
//                          [--speed X] [--noise X] PIECE...
//   PIECE: ac1 NAME LOAD RUN FILE | basic NAME FILE | turbo NAME TYPE LOAD FILE | tone SECONDS
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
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
               "usage: quarnel-make-recording OUT.wav [--rate HZ] [--bits 8|16] [--stereo] [--speed X] [--noise X] "
               "PIECE...\n  PIECE: ac1 NAME LOAD RUN FILE | basic NAME FILE | turbo NAME TYPE LOAD FILE | tone "
               "SECONDS\n");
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
  const MachineTiming timing;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto need = [&](std::size_t count) {
      if (i + count >= args.size()) std::exit(Usage());
    };
    if (a == "--rate") {
      need(1);
      recording.sampleRate = static_cast<std::uint32_t>(std::stoul(args[++i]));
    } else if (a == "--bits") {
      need(1);
      recording.bits = static_cast<std::uint16_t>(std::stoul(args[++i]));
    } else if (a == "--stereo") {
      recording.channels = 2;
      recording.signalChannel = 2;
    } else if (a == "--speed") {
      need(1);
      recorder.speed = std::stod(args[++i]);
    } else if (a == "--noise") {
      need(1);
      recorder.noise = std::stod(args[++i]);
    } else if (a == "ac1") {
      need(4);
      StandardSave save;
      save.name = args[i + 1];
      save.blocks = {{Hex(args[i + 2]), Bytes(args[i + 4])}};
      save.run = Hex(args[i + 3]);
      pieces.push_back({SaveStandard(save, timing)});
      i += 4;
    } else if (a == "basic") {
      need(2);
      pieces.push_back({SaveBasic(args[i + 1], Bytes(args[i + 2]), timing)});
      i += 2;
    } else if (a == "turbo") {
      need(4);
      TurboSave save;
      save.name = args[i + 1];
      save.type = args[i + 2].empty() ? 'P' : args[i + 2][0];
      save.load = Hex(args[i + 3]);
      save.bytes = Bytes(args[i + 4]);
      pieces.push_back({SaveTurbo(save, timing)});
      i += 4;
    } else if (a == "tone") {
      need(1);
      const double seconds = std::stod(args[++i]);
      Signal tone;
      for (int n = 0; n < static_cast<int>(seconds * 1000 * 2); ++n) tone.push_back({0.0005, n % 2 == 0});
      pieces.push_back({tone});
    } else {
      return Usage();
    }
  }
  const std::string wav = RecordTape(pieces, recorder, recording);
  std::ofstream file(out, std::ios::binary);
  file.write(wav.data(), static_cast<std::streamsize>(wav.size()));
  return file ? 0 : 1;
}
