/*
 * Gathers small texts in a fixed buffer and passes them on to a POSIX descriptor in the order
 * given; once a write fails, later texts are dropped and each Flush returns false.
 */
#include "cli/descriptor_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarnel {

void DescriptorOutput::Write(std::string_view text) {
  if (text.size() > buffer_.size() - used_) {
    Flush();
    if (text.size() >= buffer_.size()) {
      WriteThrough(text);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

bool DescriptorOutput::Flush() {
  WriteThrough({buffer_.data(), used_});
  // Emptied even after a failure, so that the copy in Write still finds room.
  used_ = 0;
  return !failed_;
}

void DescriptorOutput::WriteThrough(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t written = ::write(descriptor_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return;
    }
    // write may take fewer bytes than offered; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace quarnel
