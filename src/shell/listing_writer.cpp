#include "shell/listing_writer.h"

#include <string>

#include "core/text_routines.h"

namespace quarnel {

bool WriteListingLines(const Listing& listing, PendingFile& file) {
  // Lines are gathered into blocks so that a large listing takes few writes.
  constexpr std::size_t kBlock = 64 * 1024;
  std::string block;
  block.reserve(kBlock + 4200);
  for (std::size_t i = 0; i < listing.LineCount(); ++i) {
    block.append(TrimRight(listing.LineAt(i)));
    block.append("\r\n");
    if (block.size() >= kBlock) {
      if (!file.Write(block)) return false;
      block.clear();
    }
  }
  return block.empty() || file.Write(block);
}

ListingFileResult WriteListingFile(const Listing& listing, FilePort& files, const std::string& path) {
  const std::unique_ptr<PendingFile> file = files.CreateReplacing(path);
  if (!file) return ListingFileResult::NotCreated;
  if (!WriteListingLines(listing, *file) || !file->Commit()) return ListingFileResult::NotWritten;
  return ListingFileResult::Written;
}

}  // namespace quarnel
