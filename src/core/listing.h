// The Listing: the finished lines of the current view, in the order they were
// appended, plus the selected line. It is the only copy of the view; saving and
// printing read it back line by line. A program that only prints the listing
// to a file or pipe lets it stream instead: finished lines go to a sink block
// by block, and only one block of memory is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quarnel {

// Where a streaming Listing hands its finished text: lines back to back, each
// ended by an LF, in the order they were appended, one block at a time.
class ListingSink {
 public:
  virtual void Take(std::string_view text) = 0;

 protected:
  ~ListingSink() = default;
};

class Listing {
 public:
  static constexpr int kNoSelection = -1;
  // A block of a few pages: each fresh page costs a fault, each block a
  // write, and 16 KB took less time in all than 8, 32 or 64 KB.
  static constexpr std::size_t kStreamBlock = 16 * 1024;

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
    if (most + 1 > capacity_ - size_) MakeRoom(most + 1);
    return bytes_.get() + size_;
  }
  // The first `length` bytes written at LineRoom become the new last line.
  void EndLine(std::size_t length) {
    // size_ read once: after the LF is stored, a char store, it would have to be read again.
    const std::size_t start = size_;
    starts_.push_back(static_cast<std::uint32_t>(start));
    bytes_[start + length] = '\n';
    size_ = start + length + 1;
  }
  // Removes all lines and the selection; the storage is kept for the next build.
  // Lines a streaming Listing has handed on are out of reach: a build clears
  // only before its first block is full.
  void Clear();
  // Every line appended since the last Clear, handed on or held.
  std::size_t LineCount() const { return handedOn_ + starts_.size(); }
  // The whole line with the given 0-based index; empty for an index past the
  // end or for a line a streaming Listing has handed on.
  std::string_view LineAt(std::size_t index) const {
    if (index < handedOn_ || index - handedOn_ >= starts_.size()) return {};
    const std::size_t held = index - handedOn_;
    const std::size_t begin = starts_[held];
    const std::size_t end = held + 1 < starts_.size() ? starts_[held + 1] : size_;
    return {bytes_.get() + begin, end - 1 - begin};
  }
  // Every line held followed by an LF, back to back: the listing as one text,
  // to be converted or written in one pass. A line's own bytes stay as they
  // are, so an LF in a line is an LF in the text too.
  std::string_view Text() const { return {bytes_.get(), size_}; }
  // The last line appended; a streaming Listing always holds it until Flush,
  // so that a builder can look back at it.
  std::string_view LastLine() const;
  // Adds the text at the end of the line with the given index, which a
  // streaming Listing still holds (the last two lines always are); nothing
  // for a line handed on or past the end.
  void ExtendLine(std::size_t index, std::string_view tail);

  // From now on the lines go to the sink whenever a block of about this many
  // bytes is full, all but the last line; the sink must outlive the Listing's
  // appending. Lines held already go with the first block.
  void StreamTo(ListingSink& sink, std::size_t blockBytes = kStreamBlock);
  // Hands every line held to the sink (when streaming): the end of a build.
  void Flush();

  void SelectFirstLine();
  // Index of the selected line, or kNoSelection.
  int SelectedLine() const { return selected_; }
  // A front end reports the user's choice of line; out-of-range indexes select nothing.
  void SelectLine(int index);

  // Prepares room for about this many lines of this many bytes each.
  void Reserve(std::size_t lines, std::size_t bytesPerLine);

 private:
  // Room for `needed` more bytes: first by handing on finished lines when
  // streaming, else by growing.
  void MakeRoom(std::size_t needed);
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
  // A streaming Listing keeps only the starts of the lines it holds.
  std::vector<std::uint32_t> starts_;
  int selected_ = kNoSelection;
  // Streaming: where the lines go, and how many of them went.
  ListingSink* sink_ = nullptr;
  std::size_t handedOn_ = 0;
};

}  // namespace quarnel
