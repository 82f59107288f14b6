#include "core/listing.h"

#include <string>
#include <utility>
#include <vector>

namespace quarnel {

// A copy holds the same lines but never streams: only one Listing may write to a sink.
Listing::Listing(const Listing& other)
    : starts_(other.starts_), selected_(other.selected_), handedOn_(other.handedOn_) {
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
      selected_(std::exchange(other.selected_, kNoSelection)),
      sink_(std::exchange(other.sink_, nullptr)),
      handedOn_(std::exchange(other.handedOn_, 0)) {}

Listing& Listing::operator=(Listing&& other) noexcept {
  bytes_ = std::move(other.bytes_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  starts_ = std::move(other.starts_);
  other.starts_.clear();
  selected_ = std::exchange(other.selected_, kNoSelection);
  sink_ = std::exchange(other.sink_, nullptr);
  handedOn_ = std::exchange(other.handedOn_, 0);
  return *this;
}

void Listing::Clear() {
  size_ = 0;
  starts_.clear();
  handedOn_ = 0;
  selected_ = kNoSelection;
}

std::string_view Listing::LastLine() const {
  if (starts_.empty()) return {};
  return LineAt(LineCount() - 1);
}

void Listing::ExtendLine(std::size_t index, std::string_view tail) {
  if (index < handedOn_ || index >= LineCount()) return;
  std::vector<std::string> later;
  for (std::size_t i = index + 1; i < LineCount(); ++i) later.emplace_back(LineAt(i));
  const std::string line = std::string(LineAt(index)).append(tail);
  const std::size_t held = index - handedOn_;
  size_ = starts_[held];
  starts_.resize(held);
  AppendLine(line);
  for (const std::string& next : later) AppendLine(next);
}

void Listing::SelectFirstLine() { selected_ = LineCount() == 0 ? kNoSelection : 0; }

void Listing::SelectLine(int index) {
  const bool inRange = index >= 0 && static_cast<std::size_t>(index) < LineCount();
  selected_ = inRange ? index : kNoSelection;
}

void Listing::StreamTo(ListingSink& sink, std::size_t blockBytes) {
  sink_ = &sink;
  Grow(blockBytes);
}

void Listing::Flush() {
  if (sink_ == nullptr || size_ == 0) return;
  sink_->Take(Text());
  handedOn_ += starts_.size();
  starts_.clear();
  size_ = 0;
}

// A streaming Listing hands on all but its last line and moves that one to the
// front of the block, where it stays readable; the block is reused, so no
// further memory is ever written.
void Listing::MakeRoom(std::size_t needed) {
  if (sink_ != nullptr && starts_.size() > 1) {
    const std::size_t last = starts_.back();
    sink_->Take({bytes_.get(), last});
    handedOn_ += starts_.size() - 1;
    std::memmove(bytes_.get(), bytes_.get() + last, size_ - last);
    size_ -= last;
    starts_.assign(1, 0);
    if (needed <= capacity_ - size_) return;
  }
  Grow(size_ + needed);
}

// A streaming Listing needs no more than its block, whatever the build expects.
void Listing::Reserve(std::size_t lines, std::size_t bytesPerLine) {
  if (sink_ != nullptr) return;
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
