// The Listing: the finished lines of the current view, in the order they were
// appended, plus the selected line. It is the only copy of the view; saving and
// printing read it back line by line, a program printing it to a file or pipe
// reads it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quarnel {

class Listing {
 public:
  static constexpr int kNoSelection = -1;

  Listing() = default;
  Listing(const Listing& other);
  Listing& operator=(const Listing& other);
  Listing(Listing&& other) noexcept;
  Listing& operator=(Listing&& other) noexcept;
  ~Listing() = default;

  // Adds a copy of the line (Windows-1252 bytes) as the new last line.
  void AppendLine(std::string_view line) {
    std::memcpy(LineRoom(line.size()), line.data(), line.size());
    EndLine(line.size());
  }
  // Room for a line of at most `most` bytes, written in place and then made
  // the last line by EndLine: a line built there is not copied once more.
  // Nothing else may be appended in between.
  char* LineRoom(std::size_t most) {
    if (most + 1 > capacity_ - size_) Grow(size_ + most + 1);
    return bytes_.get() + size_;
  }
  // The first `length` bytes written at LineRoom become the new last line.
  void EndLine(std::size_t length) {
    starts_.push_back(static_cast<std::uint32_t>(size_));
    bytes_[size_ + length] = '\n';
    size_ += length + 1;
  }
  // Removes all lines and the selection; the storage is kept for the next build.
  void Clear();
  std::size_t LineCount() const { return starts_.size(); }
  // The whole line with the given 0-based index; empty for an index past the end.
  std::string_view LineAt(std::size_t index) const {
    if (index >= starts_.size()) return {};
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : size_;
    return {bytes_.get() + begin, end - 1 - begin};
  }
  // Every line followed by an LF, back to back: the listing as one text, to be
  // converted or written in one pass. A line's own bytes stay as they are, so
  // an LF in a line is an LF in the text too.
  std::string_view Text() const { return {bytes_.get(), size_}; }
  std::string_view LastLine() const;

  void SelectFirstLine();
  // Index of the selected line, or kNoSelection.
  int SelectedLine() const { return selected_; }
  // A front end reports the user's choice of line; out-of-range indexes select nothing.
  void SelectLine(int index);

  // Prepares room for about this many lines of this many bytes each.
  void Reserve(std::size_t lines, std::size_t bytesPerLine);

 private:
  // Makes room for at least this many bytes in all, keeping those written.
  void Grow(std::size_t needed);

  // All lines back to back, each ended by an LF: one allocation for a whole
  // view instead of one per line. Left uninitialised rather than a string's
  // zero-filled room, so that a line can be written in place and pages never
  // reached are never touched.
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  // Where each line begins in bytes_. Four bytes are enough (a view of the
  // largest file is a few megabytes) and halve the memory the kernel has to
  // hand out page by page: a reassembly has some 50,000 lines.
  std::vector<std::uint32_t> starts_;
  int selected_ = kNoSelection;
};

}  // namespace quarnel
