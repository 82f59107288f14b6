/*
 * Passes each of the shell's window calls to the page's script and brings the page's answers back.
 * Text goes out as UTF-8 and comes in as Windows-1252, except that PutOnClipboard hands its string
 * on unchanged. Filters and menu items travel as one string, with a tab between fields and a line
 * feed after each row. The address box is a conversation instead: it alternates between the page's
 * events and the shell's AddressBox until the entry is accepted or cancelled.
 */
#include "web/web_window.h"

#include "shell/address_box.h"
#include "shell/cp1252.h"
#include "web/page_bridge.h"

namespace quarnel::web {
namespace {

// "description\tpattern" rows, as the page's dialogs read them.
std::string FilterRows(const std::vector<FileFilter>& filters) {
  // A filter "Text" with "*.txt" becomes "Text\t*.txt\n", and no filters give an empty string.
  // Nothing is escaped, so neither part may hold a tab or a line feed.
  std::string rows;
  for (const FileFilter& filter : filters) {
    AppendCp1252AsUtf8(rows, filter.description);
    rows += '\t';
    AppendCp1252AsUtf8(rows, filter.pattern);
    rows += '\n';
  }
  return rows;
}

// What an item does, as the page's rows name it: A an action, C one of a pair of choices, S a switch.
char KindLetter(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Action: return 'A';
    case MenuItemKind::Choice: return 'C';
    case MenuItemKind::Switch: return 'S';
  }
  // Reached only by a value outside the three enumerators, which then counts as an action.
  return 'A';
}

}  // namespace

void WebWindow::SetListColours(std::int32_t text, std::int32_t background) { page::SetListColours(text, background); }

void WebWindow::SetStatusText(StatusField field, std::string_view text) {
  // The field goes over as its enumerator's number, so the page has to number its fields in the
  // same way.
  page::SetStatusText(static_cast<int>(field), Cp1252ToUtf8(text));
}

// A reason, where there is one, follows the text on a line of its own, as in the Linux viewer.
MessageAnswer WebWindow::ShowMessage(const MessageBoxRequest& box) {
  std::string text = Cp1252ToUtf8(box.text);
  if (!box.reason.empty()) {
    text += "\n";
    AppendCp1252AsUtf8(text, box.reason);
  }
  const int answer = page::ShowMessage(text, Cp1252ToUtf8(box.caption), box.buttons == MessageButtons::YesNo ? 1 : 0);
  // With a lone OK button the page's answer is not looked at. For a question only 1 means Yes, so
  // every other answer counts as No.
  if (box.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return answer == 1 ? MessageAnswer::Yes : MessageAnswer::No;
}

void WebWindow::SetCaption(std::string_view caption) { page::SetCaption(Cp1252ToUtf8(caption)); }

void WebWindow::ShowListing(const Listing& listing) {
  // Only the number of lines and the selection are passed; the texts of the lines do not go with
  // this call.
  page::ShowListing(static_cast<int>(listing.LineCount()), listing.SelectedLine());
}

void WebWindow::EnableMenuItem(int id, bool enabled) { page::EnableMenuItem(id, enabled); }

void WebWindow::CheckMenuItem(int id, bool checked) { page::CheckMenuItem(id, checked); }

std::string WebWindow::ChooseOpenFile(const FileDialogRequest& request) {
  return Utf8ToCp1252(page::ChooseOpenFile(Cp1252ToUtf8(request.title), FilterRows(request.filters)));
}

std::string WebWindow::ChooseSaveFile(const FileDialogRequest& request) {
  return Utf8ToCp1252(page::ChooseSaveFile(Cp1252ToUtf8(request.title), FilterRows(request.filters),
                                           Cp1252ToUtf8(request.proposedName)));
}

void WebWindow::ShowContextMenu(const ContextMenu& menu, ScreenPoint at) {
  std::string rows;
  for (const MenuItem& item : menu.items) {
    // An unchecked action 40 named "Copy" becomes the row "40\t0\tA\tCopy\n".
    rows += std::to_string(item.id);
    rows += item.checked ? "\t1\t" : "\t0\t";
    rows += KindLetter(item.kind);
    rows += '\t';
    AppendCp1252AsUtf8(rows, item.text);
    rows += '\n';
  }
  page::ShowContextMenu(rows, at.x, at.y);
}

std::int32_t WebWindow::RunAddressBox(AddressBox& box) {
  const AddressBox::Setup setup = box.OnOpen();
  page::OpenAddressBox(Cp1252ToUtf8(setup.caption), Cp1252ToUtf8(setup.preset), setup.maxLength, setup.upperCase);
  // Each turn handles one event of the page. An outcome other than Accept leaves the box open and
  // waits again, after selecting the entry if the shell asks for that.
  for (;;) {
    const page::AddressEvent event = page::WaitAddressEvent();
    if (!event.ok) {
      box.OnCancel();
      break;
    }
    const AddressBox::Outcome outcome = box.OnOk(Utf8ToCp1252(event.text));
    if (outcome == AddressBox::Outcome::Accept) break;
    if (outcome == AddressBox::Outcome::SelectEntry) page::SelectAddressEntry();
  }
  // Both ways out of the loop end here, so the page's box is closed after a cancel as well.
  page::CloseAddressBox();
  return box.Result();
}

void WebWindow::EndDialog() {
  // Set before the callback runs, so that Ended() is already true inside it. Calling an empty
  // std::function would throw, hence the test.
  ended_ = true;
  if (onEnded_) onEnded_();
  page::EndDialog();
}

void WebWindow::OpenFindBar() { page::OpenFindBar(); }

FindBarEntry WebWindow::ReadFindBar() {
  const page::FindBarState bar = page::ReadFindBar();
  FindBarEntry entry;
  entry.shown = bar.shown;
  entry.matchCase = bar.matchCase;
  entry.hex = bar.hex;
  // A typed "aλ" becomes "a?", which differs from the typed text when converted back, so textFits
  // is false. A typed "?" survives the round trip and fits.
  entry.text = Utf8ToCp1252(bar.text);
  // A character without a byte came back as "?": the text the user typed is not that one.
  entry.textFits = Cp1252ToUtf8(entry.text) == bar.text;
  return entry;
}

void WebWindow::SetFindNote(std::string_view note) { page::SetFindNote(Cp1252ToUtf8(note)); }

std::vector<int> WebWindow::SelectedRows() { return page::SelectedRows(); }

void WebWindow::SelectAllRows() { page::SelectAllRows(); }

void WebWindow::PutOnClipboard(const std::string& text) { page::PutOnClipboard(text); }

void WebWindow::RedrawListing(const Listing& listing) {
  page::RedrawListing(static_cast<int>(listing.LineCount()), listing.SelectedLine());
}

}  // namespace quarnel::web

namespace quarnel::web {

std::optional<std::string> WebWindow::AskText(const TextQuestion& question) {
  const std::optional<std::string> answer =
      page::AskText(Cp1252ToUtf8(question.caption), Cp1252ToUtf8(question.prompt), Cp1252ToUtf8(question.preset));
  // No answer stays distinct from an empty one, which is returned as an empty string.
  if (!answer) return std::nullopt;
  return Utf8ToCp1252(*answer);
}

void WebWindow::SelectListingLine(int index) { page::SelectLine(index); }

void WebWindow::ShowLineAddress(std::string_view text) { page::SetLineAddress(Cp1252ToUtf8(text)); }

}  // namespace quarnel::web
