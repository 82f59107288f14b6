// The Listing: the finished lines of the current view, in the order they were
// appended, plus the selected line. It is the only copy of the view; saving and
// printing read it back line by line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class Listing {
 public:
  static constexpr int kNoSelection = -1;

  // Adds a copy of the line (Windows-1252 bytes) as the new last line.
  void AppendLine(std::string_view line);
  // Removes all lines and the selection; the storage is kept for the next build.
  void Clear();
  std::size_t LineCount() const { return starts_.size(); }
  // The whole line with the given 0-based index; empty for an index past the end.
  std::string_view LineAt(std::size_t index) const;
  std::string_view LastLine() const;

  void SelectFirstLine();
  // Index of the selected line, or kNoSelection.
  int SelectedLine() const { return selected_; }
  // A front end reports the user's choice of line; out-of-range indexes select nothing.
  void SelectLine(int index);

  // Prepares room for about this many lines of this many bytes each.
  void Reserve(std::size_t lines, std::size_t bytesPerLine);

 private:
  // All lines back to back: one allocation for a whole view instead of one per line.
  std::string bytes_;
  std::vector<std::size_t> starts_;
  int selected_ = kNoSelection;
};

}  // namespace quarnel
