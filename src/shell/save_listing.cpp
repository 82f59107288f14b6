/*
 * Saves the listing on show as a text file and holds the steps that the assembler source's save
 * command shares with it. SaveListing proposes a name, asks for a path, has MayReplace put the
 * question before an existing file is overwritten, writes the lines and ends with one box for
 * success or failure. An empty path or a refused replacement ends the command without a message.
 */
#include "shell/save_listing.h"

#include <memory>

#include "core/file_loading.h"
#include "shell/listing_writer.h"
#include "shell/save_folder.h"

namespace quarnel {
namespace {

constexpr char kSaveTitle[] = "Speichern als ASCII-Text";
constexpr char kTextFilesDescription[] = "Textdateien (*.TXT)";
constexpr char kTextFilesPattern[] = "*.txt";
constexpr char kSavedCaption[] = "Listing wurde als ASCII-Text gespeichert";

constexpr std::size_t kReplacedTail = 3;
// Without a dot, because the dot of the display name is kept when its last three characters go.
constexpr char kTextExtension[] = "TXT";

// The save dialog: one filter; no default extension and no overwrite prompt,
// since SaveListing asks itself.
std::string ChooseSaveFile(WindowPort& window, std::string proposedName, std::string folder) {
  FileDialogRequest request;
  request.title = kSaveTitle;
  request.filters = {{kTextFilesDescription, kTextFilesPattern}};
  request.proposedName = std::move(proposedName);
  request.folder = std::move(folder);
  request.owner = MessageOwner::MainWindow;
  return window.ChooseSaveFile(request);
}

}  // namespace

std::string ProposedSaveName(std::string_view displayName) { return ProposedSaveName(displayName, kTextExtension); }

std::string ProposedSaveName(std::string_view displayName, std::string_view extension) {
  // A name too short to lose three characters keeps them all and gets the
  // extension behind a dot, so that the proposal still names the file.
  if (displayName.empty()) return std::string(extension);
  if (displayName.size() < kReplacedTail) return std::string(displayName) + "." + std::string(extension);
  // The cut counts characters and does not look for a dot: GAME.Z80 loses Z80 and becomes
  // GAME.TXT.
  return std::string(displayName.substr(0, displayName.size() - kReplacedTail)) + std::string(extension);
}

void SaveListing(const ViewState& state, WindowPort& window, FilePort& files) {
  // The test is for lines and not for a loaded file, since the lines are what gets written.
  if (state.Lines.LineCount() == 0) {
    window.ShowMessage({kNothingToSave, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  const std::string path =
      ChooseSaveFile(window, ProposedSaveName(state.File.DisplayName), SaveFolderFor(state, files));
  if (path.empty()) return;
  if (!MayReplace(window, files, path)) return;
  // The held file is lent as a bare pointer; state goes on owning it.
  const ListingFileResult result = WriteListingFile(state.Lines, files, path, state.File.Handle.get());
  if (result.outcome != ListingFileOutcome::Written) {
    window.ShowMessage(ListingFileFailureBox(result));
    return;
  }
  TellSaved(window, path, kSavedCaption);
}

bool MayReplace(WindowPort& window, FilePort& files, const std::string& path) {
  // The question appears only when the path exists, and any answer but Yes counts as a refusal.
  return !files.Exists(path) || window.ShowMessage({kOverwriteQuestion, kErrorCaption, MessageButtons::YesNo,
                                                    MessageOwner::MainWindow}) == MessageAnswer::Yes;
}

void TellSaved(WindowPort& window, const std::string& path, const char* caption) {
  MessageBoxRequest saved{path, caption, MessageButtons::Ok, MessageOwner::MainWindow};
  // The text is the bare path without a sentence around it, and this flag tells the window so.
  saved.textIsPath = true;
  window.ShowMessage(saved);
}

}  // namespace quarnel
