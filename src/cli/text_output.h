// Where quarnel-listing writes its output and its messages. The program does
// not make an ostream for them: the first stream a program makes sets up the
// C++ locale, which costs a fresh process some twenty pages and a tenth of a
// millisecond, more than listing a small file.
#pragma once

#include <ostream>
#include <string_view>

namespace quarnel {

class TextOutput {
 public:
  virtual void Write(std::string_view text) = 0;
  // Hands on everything written so far; false when any of it could not be written.
  virtual bool Flush() = 0;

 protected:
  ~TextOutput() = default;
};

// Into a stream: for the tests, and for the console of Windows.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::ostream& stream) : stream_(stream) {}

  void Write(std::string_view text) override { stream_.write(text.data(), static_cast<std::streamsize>(text.size())); }
  bool Flush() override {
    stream_.flush();
    return static_cast<bool>(stream_);
  }

 private:
  std::ostream& stream_;
};

}  // namespace quarnel
