/*
 * Turns a listing into text lines and puts bytes on disk by way of a pending file.
 * WriteListingFile hands WriteListingLines as the writer to WriteFileReplacing, which compares
 * with the file on show, creates, writes and commits, in that order. The first step that fails
 * ends the run and decides the outcome, from which ListingFileFailureBox makes the message.
 */
#include "shell/listing_writer.h"

#include <string>

#include "core/file_loading.h"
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

ListingFileResult WriteFileReplacing(FilePort& files, const std::string& path, HeldFile* shown,
                                     const std::function<bool(PendingFile&)>& write) {
  using enum ListingFileOutcome;
  // The rename of an atomic save would go round the hold, so the file on show is asked by identity.
  if (shown != nullptr && shown->IsSameFile(path)) return {NotCreated, FileFailure::ShownFile};
  const CreatedFile created = files.CreateReplacing(path);
  if (!created.file) return {NotCreated, created.failure};
  // The || stops at a failed write, so Commit is not reached and the target is not replaced. A
  // failed Commit gives the same outcome; neither carries a reason, as failure tells only why
  // creation failed.
  if (!write(*created.file) || !created.file->Commit()) return {NotWritten, FileFailure::None};
  return {Written, FileFailure::None};
}

ListingFileResult WriteFileReplacing(FilePort& files, const std::string& path, HeldFile* shown,
                                     std::string_view bytes) {
  return WriteFileReplacing(files, path, shown, [bytes](PendingFile& file) { return file.Write(bytes); });
}

ListingFileResult WriteListingFile(const Listing& listing, FilePort& files, const std::string& path, HeldFile* shown) {
  return WriteFileReplacing(files, path, shown,
                            [&listing](PendingFile& file) { return WriteListingLines(listing, file); });
}

MessageBoxRequest ListingFileFailureBox(const ListingFileResult& result) {
  // Only NotWritten gets the write text; any other outcome gets the creation text, so call this
  // for failures only.
  MessageBoxRequest box{result.outcome == ListingFileOutcome::NotWritten ? kWriteFailed : kCreateFailed, kErrorCaption,
                        MessageButtons::Ok, MessageOwner::None};
  box.reason = FailureReason(result.failure);
  return box;
}

}  // namespace quarnel
