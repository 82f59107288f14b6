#include "core/listing.h"

namespace quarnel {

void Listing::Clear() {
  bytes_.clear();
  starts_.clear();
  selected_ = kNoSelection;
}

std::string_view Listing::LastLine() const {
  if (starts_.empty()) return {};
  return LineAt(starts_.size() - 1);
}

void Listing::SelectFirstLine() { selected_ = starts_.empty() ? kNoSelection : 0; }

void Listing::SelectLine(int index) {
  const bool inRange = index >= 0 && static_cast<std::size_t>(index) < starts_.size();
  selected_ = inRange ? index : kNoSelection;
}

void Listing::Reserve(std::size_t lines, std::size_t bytesPerLine) {
  starts_.reserve(lines);
  bytes_.reserve(lines * bytesPerLine);
}

}  // namespace quarnel
