// Standard output or standard error of a POSIX program as a TextOutput.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cli/text_output.h"

namespace quarnel {

// Small texts, such as the rows of a catalogue, gather in a buffer of its
// own; a text as large as the buffer is written at once.
class DescriptorOutput final : public TextOutput {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}

  void Write(std::string_view text) override;
  bool Flush() override;

 private:
  // Writes all of it unless a write fails: then nothing more is written.
  void WriteThrough(std::string_view text);

  int descriptor_;
  bool failed_ = false;
  std::size_t used_ = 0;
  std::array<char, 8192> buffer_;
};

}  // namespace quarnel
