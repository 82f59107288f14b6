// The calls from the WebAssembly side into the page's script (quarnel.js).
// Texts cross as UTF-8; file bytes and stored texts as bytes. The calls marked
// "waits" return only once the user has answered a dialog of the page; the
// rest of the page is inert meanwhile, so nothing else reaches the shell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::web::page {

void SetStatusText(int field, const std::string& text);
void SetCaption(const std::string& text);
// The list now holds count lines; the selected one, or -1.
void ShowListing(int count, int selected);
void EnableMenuItem(int id, bool enabled);
void CheckMenuItem(int id, bool checked);
void SetListColours(std::int32_t text, std::int32_t background);

// A message box; waits. 0 OK, 1 Yes, 2 No. Buttons: 0 OK, 1 Yes and No.
int ShowMessage(const std::string& text, const std::string& caption, int buttons);

// The open dialog; waits. Filters are "description\tpattern" rows ended by
// "\n". The chosen file has been put into the file store under the answer.
std::string ChooseOpenFile(const std::string& title, const std::string& filters);
// The save dialog with its name field preset; waits. The name, or empty.
std::string ChooseSaveFile(const std::string& title, const std::string& filters, const std::string& proposed);

// Items are "id\tchecked\tkind\ttext" rows ended by "\n" (kind A action, C choice, S switch); id 0 is
// a separator. The
// choice comes back later as a menu command.
void ShowContextMenu(const std::string& items, int x, int y);

// The address box: opened, then one event at a time until it is closed.
void OpenAddressBox(const std::string& caption, const std::string& preset, int maxLength, bool upperCase);
struct AddressEvent {
  bool ok = false;  // OK with the field's text; otherwise the box was cancelled
  std::string text;
};
AddressEvent WaitAddressEvent();  // waits
void SelectAddressEntry();
void CloseAddressBox();

void EndDialog();

// The find bar and the list's selected rows (see DesktopWindowPort).
void OpenFindBar();
struct FindBarState {
  bool shown = false;
  bool matchCase = false;
  bool hex = false;
  std::string text;
};
FindBarState ReadFindBar();
void SetFindNote(const std::string& text);
std::vector<int> SelectedRows();
void SelectAllRows();
// The text goes to the clipboard through the browser's copy event.
void PutOnClipboard(const std::string& text);
// The list holds count lines in other characters; its scroll position and selected rows stay.
void RedrawListing(int count, int selected);

// A line of text; waits. Nothing when the box was cancelled.
std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& preset);
void SelectLine(int index);
void SetLineAddress(const std::string& text);
// Reads size bytes from offset of the file the page handed over last (a
// recording is read this way, a slice at a time); waits. False when they are
// not all there.
bool ReadSlice(std::uint64_t offset, std::uint8_t* into, std::size_t size);

// The browser's download of a file of these bytes under the name.
bool Download(const std::string& name, std::string_view bytes);
// The browser's local storage, one text per key, byte for byte.
std::optional<std::string> ReadStorage(const std::string& key);
bool WriteStorage(const std::string& key, std::string_view bytes);

}  // namespace quarnel::web::page
