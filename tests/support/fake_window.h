// A scripted stand-in for the front end's window: records every call (status
// lines, message boxes with text, caption, buttons and owner, menu states,
// dialogs, pop-up menus) and answers dialogs and questions from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/address_box.h"
#include "shell/window_port.h"

namespace quarnel::testing {

class FakeWindow : public WindowPort {
 public:
  FakeWindow();

  void SetStatusText(StatusField field, std::string_view text) override;
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override;
  void SetCaption(std::string_view text) override { caption = text; }
  void ShowListing(const Listing& listing) override;
  void EnableMenuItem(int id, bool enabled) override;
  void CheckMenuItem(int id, bool checked) override;
  void DrawMenuBar() override { ++menuBarDraws; }
  std::string ChooseOpenFile(const FileDialogRequest& request) override;
  std::string ChooseSaveFile(const FileDialogRequest& request) override;
  void ShowContextMenu(const ContextMenu& menu, ScreenPoint at) override;
  std::int32_t RunAddressBox(AddressBox& box) override;
  void EndDialog() override { ++endDialogs; }
  void SelectListingLine(int index) override { selectedListingLines.push_back(index); }
  std::optional<std::string> AskText(const TextQuestion& question) override;

  // Scripts. A question beyond the script is answered No; a dialog beyond it is cancelled.
  void AnswerNext(MessageAnswer answer) { answers.push_back(answer); }
  void ChooseNextOpen(std::string path) { openChoices.push_back(std::move(path)); }
  void ChooseNextSave(std::string path) { saveChoices.push_back(std::move(path)); }
  // Entries typed into the next address box, each followed by OK; after the last, cancel.
  void TypeIntoAddressBox(std::vector<std::string> entries) { addressEntries.push_back(std::move(entries)); }
  // The text typed into the next text box, then OK.
  void TypeNextText(std::string text) { typedTexts.push_back(std::move(text)); }

  const std::string& Field(StatusField field) const { return fields.at(field); }
  bool Enabled(int id) const { return enabled.at(id); }
  bool Checked(int id) const { return checked.at(id); }

  std::map<StatusField, std::string> fields;
  std::string caption;
  std::vector<MessageBoxRequest> messages;
  std::map<int, bool> enabled;  // every main menu item starts enabled
  std::map<int, bool> checked;  // and unchecked
  std::vector<std::pair<int, bool>> enableCalls;
  std::vector<std::pair<int, bool>> checkCalls;
  int menuBarDraws = 0;
  std::vector<std::string> shownLines;  // what the list shows after the last ShowListing
  int shownSelection = -1;
  int listingShows = 0;
  std::vector<std::vector<std::string>> listBehindOpenDialogs;  // what the list showed as each dialog opened
  std::vector<std::vector<std::string>> listBehindMessages;     // and as each message box opened
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<std::pair<ContextMenu, ScreenPoint>> shownMenus;
  std::vector<AddressBox::Setup> addressBoxSetups;
  std::vector<AddressBox::Outcome> addressOutcomes;
  int endDialogs = 0;
  std::vector<int> selectedListingLines;  // each line the shell selected and scrolled to itself
  std::vector<TextQuestion> textQuestions;

  std::deque<MessageAnswer> answers;
  std::deque<std::string> openChoices;
  std::deque<std::string> saveChoices;
  std::deque<std::vector<std::string>> addressEntries;
  std::deque<std::string> typedTexts;
};

}  // namespace quarnel::testing
