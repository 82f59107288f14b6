#include "core/listing.h"

namespace quarnel {

void Listing::AppendLine(std::string_view line) {
  starts_.push_back(bytes_.size());
  bytes_.append(line);
}

void Listing::Clear() {
  bytes_.clear();
  starts_.clear();
  selected_ = kNoSelection;
}

std::string_view Listing::LineAt(std::size_t index) const {
  if (index >= starts_.size()) return {};
  const std::size_t begin = starts_[index];
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : bytes_.size();
  return std::string_view(bytes_).substr(begin, end - begin);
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
