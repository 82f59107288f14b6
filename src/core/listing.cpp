#include "core/listing.h"

#include <utility>

namespace quarnel {

Listing::Listing(const Listing& other) : starts_(other.starts_), selected_(other.selected_) {
  Grow(other.size_);
  if (other.size_ != 0) std::memcpy(bytes_.get(), other.bytes_.get(), other.size_);
  size_ = other.size_;
}

Listing& Listing::operator=(const Listing& other) {
  if (this != &other) *this = Listing(other);
  return *this;
}

Listing::Listing(Listing&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      starts_(std::move(other.starts_)),
      selected_(std::exchange(other.selected_, kNoSelection)) {}

Listing& Listing::operator=(Listing&& other) noexcept {
  bytes_ = std::move(other.bytes_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  starts_ = std::move(other.starts_);
  other.starts_.clear();
  selected_ = std::exchange(other.selected_, kNoSelection);
  return *this;
}

void Listing::Clear() {
  size_ = 0;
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
  if (lines * bytesPerLine > capacity_) Grow(lines * bytesPerLine);
}

void Listing::Grow(std::size_t needed) {
  if (needed <= capacity_) return;
  const std::size_t capacity = needed > 2 * capacity_ ? needed : 2 * capacity_;
  // new char[] leaves the room uninitialised, unlike make_unique.
  std::unique_ptr<char[]> bytes(new char[capacity]);
  if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

}  // namespace quarnel
