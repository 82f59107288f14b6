// A loaded file in a fresh state, and the Listing read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view_state.h"
#include "support/recording_host.h"
#include "views/byte_builder.h"

namespace quarnel::testing {

using Lines = std::vector<std::string>;

struct ViewFixture : ::testing::Test {
  ViewState state;
  RecordingHost host;

  ViewFixture() { state.Prefs.Umlauts = UmlautMode::OemUmlauts; }

  // A loaded file of the kind given; HasZ80Header as the bytes say.
  void Load(const Bytes& file, FileKind kind = FileKind::KindUnknown) {
    state.File.Bytes = file;
    state.File.Size = static_cast<std::uint32_t>(file.size());
    state.File.Loaded = true;
    state.File.HasZ80Header = file.size() > 15 && file[13] == 0xD3 && file[14] == 0xD3 && file[15] == 0xD3;
    state.CurrentKind = kind;
  }

  Lines Listed() const {
    Lines lines;
    for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) lines.emplace_back(state.Lines.LineAt(i));
    return lines;
  }

  static MessageBoxRequest ListingErrorBox() {
    return MessageBoxRequest{"Fehler im Listing", "Fehler!", MessageButtons::Ok, MessageOwner::MainWindow};
  }
};

inline std::string Blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace quarnel::testing
