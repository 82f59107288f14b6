/*
 * Logs each request before consulting the script, so a test sees it even when no answer is queued.
 * Each kind of dialog draws from its own queue, first in, first out. The lines ShowListing copies
 * are also what message boxes and open dialogs snapshot as the list behind them.
 */
#include "support/fake_window.h"

namespace quarnel::testing {

FakeWindow::FakeWindow() {
  for (StatusField field : {StatusField::FileName, StatusField::KindLine, StatusField::CrcLine,
                            StatusField::ColumnHeader, StatusField::LineCount}) {
    fields[field] = " ";
  }
  // Enabled and Checked look ids up with at(), which throws for an id neither listed here nor set
  // since.
  for (int id : {994, 995, 996, 997, 998, 999, 1000, 1005, 1006, 1011, 1012}) {
    enabled[id] = true;
    checked[id] = false;
  }
}

void FakeWindow::SetStatusText(StatusField field, std::string_view text) { fields[field] = std::string(text); }

MessageAnswer FakeWindow::ShowMessage(const MessageBoxRequest& box) {
  messages.push_back(box);
  listBehindMessages.push_back(shownLines);
  // An Ok-only box leaves the queue alone: with one answer queued, an Ok box and then a question
  // use up just that one, on the question.
  if (box.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers.empty()) return MessageAnswer::No;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void FakeWindow::ShowListing(const Listing& listing) {
  ++listingShows;
  // Without this the new lines would be appended to those of the previous listing.
  shownLines.clear();
  for (std::size_t i = 0; i < listing.LineCount(); ++i) shownLines.emplace_back(listing.LineAt(i));
  shownSelection = listing.SelectedLine();
}

void FakeWindow::EnableMenuItem(int id, bool state) {
  enabled[id] = state;
  enableCalls.emplace_back(id, state);
}

void FakeWindow::CheckMenuItem(int id, bool state) {
  checked[id] = state;
  checkCalls.emplace_back(id, state);
}

std::string FakeWindow::ChooseOpenFile(const FileDialogRequest& request) {
  openRequests.push_back(request);
  listBehindOpenDialogs.push_back(shownLines);
  if (openChoices.empty()) return {};
  // Copied out first, because pop_front destroys the front element.
  std::string path = openChoices.front();
  openChoices.pop_front();
  return path;
}

std::string FakeWindow::ChooseSaveFile(const FileDialogRequest& request) {
  saveRequests.push_back(request);
  if (saveChoices.empty()) return {};
  std::string path = saveChoices.front();
  saveChoices.pop_front();
  return path;
}

void FakeWindow::ShowContextMenu(const ContextMenu& menu, ScreenPoint at) { shownMenus.emplace_back(menu, at); }

std::optional<std::string> FakeWindow::AskText(const TextQuestion& question) {
  textQuestions.push_back(question);
  // No value means cancelled; a queued empty text still comes back as an empty string.
  if (typedTexts.empty()) return std::nullopt;
  std::string text = typedTexts.front();
  typedTexts.pop_front();
  return text;
}

std::int32_t FakeWindow::RunAddressBox(AddressBox& box) {
  addressBoxSetups.push_back(box.OnOpen());
  std::vector<std::string> entries;
  if (!addressEntries.empty()) {
    // One queue element serves one box, so entries behind an accepted one are dropped, not kept
    // for the next box.
    entries = addressEntries.front();
    addressEntries.pop_front();
  }
  for (const std::string& entry : entries) {
    const AddressBox::Outcome outcome = box.OnOk(entry);
    addressOutcomes.push_back(outcome);
    if (outcome == AddressBox::Outcome::Accept) return box.Result();
  }
  // Reached when no entry was accepted, or none was scripted; the box itself determines the result
  // after cancelling.
  box.OnCancel();
  return box.Result();
}

}  // namespace quarnel::testing
