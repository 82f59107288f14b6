/*
 * Builds clipboard text from row numbers, converting each kept line on the way.
 */
#include "shell/copy_lines.h"

#include <algorithm>

#include "shell/cp1252.h"

namespace quarnel {

std::string CopyLines(const Listing& listing, std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  // unique drops only neighbouring duplicates, so the sort must come first: 3, 1, 3 becomes 1, 3.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::string text;
  for (const int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= listing.LineCount()) continue;
    AppendCp1252AsUtf8(text, listing.LineAt(static_cast<std::size_t>(row)));
    text.push_back('\n');
  }
  return text;
}

}  // namespace quarnel
