// The listing as a text file: every line right-trimmed and ended by CR LF, in
// the listing's own Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/file_port.h"
#include "core/listing.h"
#include "core/view_host.h"

namespace quarnel {

inline constexpr char kCreateFailed[] = "Dateierzeugung schlug fehl";
inline constexpr char kWriteFailed[] = "Schreiben der Datei fehlgeschlagen";

// Hands the listing to `write` in blocks of some 64 KB, each line added to the
// block by `appendLine(block, line)`: a 64 KB file's dump is some 300 KB of
// text, and a small reused block takes few writes and little memory. Stops at
// the first write that fails and returns false.
template <typename AppendLine, typename Write>
bool WriteInBlocks(const Listing& listing, AppendLine appendLine, Write write) {
  constexpr std::size_t kBlock = 64 * 1024;
  std::string block;
  block.reserve(kBlock + 3 * 4096 + 2);  // room for one more line, even as UTF-8
  for (std::size_t i = 0; i < listing.LineCount(); ++i) {
    appendLine(block, listing.LineAt(i));
    if (block.size() >= kBlock) {
      if (!write(std::string_view(block))) return false;
      block.clear();
    }
  }
  return block.empty() || write(std::string_view(block));
}

// Writes every line of the listing; false as soon as one write fails.
[[nodiscard]] bool WriteListingLines(const Listing& listing, PendingFile& file);

enum class ListingFileOutcome { Written, NotCreated, NotWritten };

struct ListingFileResult {
  ListingFileOutcome outcome = ListingFileOutcome::Written;
  FileFailure failure = FileFailure::None;  // why it was not created
};

// Writes the file at path: `write` hands its bytes to a temporary file that
// replaces the target only once all were written, so a full disk never leaves
// half a file or harms an old one. The file on show (when there is one) is
// never replaced, by whatever name or link the path reaches it.
[[nodiscard]] ListingFileResult WriteFileReplacing(FilePort& files, const std::string& path, HeldFile* shown,
                                                   const std::function<bool(PendingFile&)>& write);
// The same for bytes at hand.
[[nodiscard]] ListingFileResult WriteFileReplacing(FilePort& files, const std::string& path, HeldFile* shown,
                                                   std::string_view bytes);

// Writes the listing as the file at path, as WriteFileReplacing does.
[[nodiscard]] ListingFileResult WriteListingFile(const Listing& listing, FilePort& files, const std::string& path,
                                                 HeldFile* shown);

// The box for a listing that could not be saved, its reason as a second line; caption "Fehler!", no owner.
[[nodiscard]] MessageBoxRequest ListingFileFailureBox(const ListingFileResult& result);

}  // namespace quarnel
