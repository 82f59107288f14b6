#include "shell/listing_writer.h"

#include <string>

#include "core/text_routines.h"

namespace quarnel {

bool WriteListingLines(const Listing& listing, PendingFile& file) {
  return WriteInBlocks(
      listing,
      [](std::string& block, std::string_view line) {
        block.append(TrimRight(line));
        block.append("\r\n");
      },
      [&file](std::string_view block) { return file.Write(block); });
}

ListingFileResult WriteListingFile(const Listing& listing, FilePort& files, const std::string& path) {
  const std::unique_ptr<PendingFile> file = files.CreateReplacing(path);
  if (!file) return ListingFileResult::NotCreated;
  if (!WriteListingLines(listing, *file) || !file->Commit()) return ListingFileResult::NotWritten;
  return ListingFileResult::Written;
}

}  // namespace quarnel
