// BuildView of a 64 KB file of every kind in both views.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/file_kind.h"
#include "core/view_state.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

// Every builder below ends at exactly this size, so the times of the different kinds can be
// compared.
constexpr std::size_t kFileSize = 65536;

// Gives one fixed answer to each question, so that detection and building run without a user, and
// drops status texts and menu updates.
class AnsweringHost final : public ViewHost {
 public:
  explicit AnsweringHost(MessageAnswer answer) : answer_(answer) {}
  void SetStatusText(StatusField, std::string_view) override {}
  MessageAnswer ShowMessage(const MessageBoxRequest&) override { return answer_; }
  void UpdateMenus() override {}

 private:
  MessageAnswer answer_;
};

using Bytes = std::vector<std::uint8_t>;

// A view made from a literal ends at its first zero byte, so the builders push 00h separately
// instead of writing it into the text.
void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

Bytes PlainText() {
  Bytes out;
  while (out.size() + 40 <= kFileSize) Append(out, "Zeile mit Text, Umlauten {|}~ und 0815\r\n");
  // The line is 40 bytes long: 1,638 of them fill 65,520 bytes, and 16 filler characters make up
  // the rest.
  out.resize(kFileSize, 'x');
  return out;
}

Bytes PackedText() {
  Bytes out(70, 0x00);
  out[0] = 0x21, out[1] = 0x56, out[2] = 0x18, out[3] = 0xF9, out[4] = 0x3E, out[5] = 0x0C;
  out[0x25] = 0xC3, out[0x26] = 0xFD, out[0x27] = 0x07, out[0x28] = 0xCB;
  out[0x42] = 0x15, out[0x43] = 0xD7, out[0x44] = 0x18, out[0x45] = 0xF6;
  while (out.size() + 24 <= kFileSize) {
    Append(out, "Text\204mit L\173\143ken");
    out.insert(out.end(), {0xC7, 0x0D, 'A', 0xBF, 'B', 0x0D});
  }
  // The loop stops at 65,527 bytes, so eight filler characters and a closing 00h bring the file to
  // 65,536.
  out.resize(kFileSize - 1, 'x');
  out.push_back(0x00);
  return out;
}

// Each line is a two-byte number, low byte first, 27 bytes of text and a closing 00h: 30 bytes.
// After the 5-byte head, 2,184 lines end at offset 65,525.
Bytes EdasSource() {
  Bytes out = {0, 0, 0, 0, 0};
  for (int line = 0; out.size() + 40 < kFileSize; ++line) {
    out.insert(out.end(), {static_cast<std::uint8_t>(line & 0xFF), static_cast<std::uint8_t>((line >> 8) & 0xFF)});
    Append(out, "LOOP\002LD\001A,(HL)\013;Kommentar 0");
    out.push_back(0x00);
  }
  // w0 is the offset just after the first FFh, here 65,526, and w1 the count of bytes between the
  // two FFh, here 9. Both are known only now, so the head starts as zeros and is filled in last.
  const std::size_t w0 = out.size() + 1;
  out.push_back(0xFF);
  const std::size_t w1 = kFileSize - 1 - w0;
  out.resize(kFileSize - 1, 0x20);
  out.push_back(0xFF);
  out[0] = static_cast<std::uint8_t>(w0), out[1] = static_cast<std::uint8_t>(w0 >> 8);
  out[2] = static_cast<std::uint8_t>(w1), out[3] = static_cast<std::uint8_t>(w1 >> 8);
  return out;
}

// The largest program that fits between 60F7h and FFFFh, then filler.
Bytes BasicProgram(std::size_t prefix) {
  Bytes out(prefix, 0x00);
  if (prefix) out[0] = 0xC3, out[1] = 0x5C, out[2] = 0x40, out[3] = 0xC3;
  // An octal escape takes at most three digits, so \24610 is the byte A6h followed by the
  // characters 1 and 0.
  const std::string text = std::string("\236\042HALLO 0\016\042;I\256") + "2:\201 I\2641\24610";
  for (std::uint16_t number = 10; out.size() - prefix + text.size() + 16 < 0xFFFF - 0x60F7; number += 10) {
    // The address of the next line: 4 bytes of link and number, 24 of text and the closing 00h
    // make 29, so the first link is 60F7h + 1Dh = 6114h. The prefix is subtracted because 60F7h is
    // the address of the first line, not of the file's first byte.
    const std::size_t link = 0x60F7 + out.size() - prefix + 4 + text.size() + 1;
    out.insert(out.end(), {static_cast<std::uint8_t>(link), static_cast<std::uint8_t>(link >> 8),
                           static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)});
    Append(out, text);
    out.push_back(0x00);
  }
  out.resize(kFileSize, 0x00);
  return out;
}

Bytes RandomCode(std::initializer_list<std::uint8_t> start) {
  std::mt19937 random(1234);
  Bytes out(kFileSize);
  for (auto& b : out) b = static_cast<std::uint8_t>(random());
  std::copy(start.begin(), start.end(), out.begin());
  return out;
}

Bytes FileOfKind(FileKind kind) {
  switch (kind) {
    case FileKind::KindPlainText: return PlainText();
    case FileKind::KindPackedText: return PackedText();
    case FileKind::KindPackedTextFound: {
      Bytes found = PackedText();
      found.insert(found.begin(), {0xC3, 0x03, 0x20});  // a jump to the display routine
      // With the jump in front the file has 65,539 bytes; the cut takes the old closing 00h and
      // three filler characters, but no text.
      found.resize(kFileSize - 1);
      found.push_back(0x00);
      return found;
    }
    case FileKind::KindEdasSource: return EdasSource();
    case FileKind::KindBasic: return BasicProgram(0);
    case FileKind::KindBasicAsCode: return BasicProgram(0xF7);
    case FileKind::KindCodeWithFrame: return RandomCode({0xC3, 0x07, 0x20, 0x00, 0x09, 0x41, 0x0D});
    case FileKind::KindCodeWithAutostart: return RandomCode({0x53, 0x43, 0x48, 0x05, 0x20});
    case FileKind::KindCode: return RandomCode({0xDF, 0x0C, 0xC9});
    default: {
      // Bytes 00h to 07h and 80h to 87h hold no signature of any kind.
      Bytes unknown = RandomCode({});
      for (auto& b : unknown) b &= 0x87;
      return unknown;
    }
  }
}

// range(0): the kind; range(1): the view; range(2): 1 when the question is answered Yes.
void BM_BuildView64K(benchmark::State& run) {
  const auto kind = static_cast<FileKind>(run.range(0));
  const auto view = static_cast<ViewMode>(run.range(1));
  AnsweringHost host(run.range(2) ? MessageAnswer::Yes : MessageAnswer::No);
  ViewState state;
  state.File.Bytes = FileOfKind(kind);
  state.File.Size = static_cast<std::uint32_t>(state.File.Bytes.size());
  state.File.Loaded = true;
  DetectFileKind(state, host);
  // Without this check, a builder that no longer matches the detection rules would put another
  // kind's time under this label.
  if (state.CurrentKind != kind) {
    run.SkipWithError("the file is not of the kind measured");
    return;
  }
  for (auto _ : run) {
    state.CurrentView = view;
    BuildView(state, host, state.CurrentKind, view);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.SetLabel(std::string(KindText(kind)));
}

// Ten kinds in two views with the answer No, and one run with Yes, make 21 runs. The numbers are
// cast straight to FileKind and ViewMode, so they must follow those enums.
void EveryKindAndView(benchmark::internal::Benchmark* bench) {
  for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 21}) {
    for (const int view : {1, 2}) bench->Args({kind, view, 0});
  }
  bench->Args({0, 2, 1});
}
BENCHMARK(BM_BuildView64K)->Apply(EveryKindAndView)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
