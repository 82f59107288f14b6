/*
 * Carries calls and their answers between C++ and the page's JavaScript. The EM_JS and EM_ASYNC_JS
 * bodies run as JavaScript and see C++ pointers as plain numbers, offsets into the module's
 * memory, so they convert texts and copy bytes there; the functions in the page namespace wrap
 * them in C++ types. The EM_ASYNC_JS ones suspend the C++ caller until the page's promise settles.
 * An answer that comes back as a pointer is a heap block which the wrapper copies and then frees.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// Module.page is the page's object (quarnel.js); each call hands it plain values.
// A text the page answers with is a UTF-8 copy in the module's memory, freed here.

// clang-format off
EM_JS(void, js_set_status, (int field, const char* text), { Module.page.setStatusText(field, UTF8ToString(text)); });
EM_JS(void, js_set_caption, (const char* text), { Module.page.setCaption(UTF8ToString(text)); });
EM_JS(void, js_show_listing, (int count, int selected), { Module.page.showListing(count, selected); });
// Flags cross as int 0 or 1; the comparison hands the page a real boolean.
EM_JS(void, js_enable_item, (int id, int enabled), { Module.page.enableMenuItem(id, enabled !== 0); });
EM_JS(void, js_check_item, (int id, int checked), { Module.page.checkMenuItem(id, checked !== 0); });
EM_JS(void, js_list_colours, (int text, int background), { Module.page.setListColours(text, background); });
// The await suspends the whole C++ call stack, which needs Emscripten's support for asynchronous
// calls in the build. The texts are converted before the wait begins.
EM_ASYNC_JS(int, js_message, (const char* text, const char* caption, int buttons), {
  return await Module.page.showMessage(UTF8ToString(text), UTF8ToString(caption), buttons);
});
// The answer's memory is allocated only after the dialog has ended, so nothing is held while the
// user chooses.
EM_ASYNC_JS(char*, js_open_file, (const char* title, const char* filters), {
  return Module.page.newText(await Module.page.chooseOpenFile(UTF8ToString(title), UTF8ToString(filters)));
});
EM_ASYNC_JS(char*, js_save_file, (const char* title, const char* filters, const char* proposed), {
  return Module.page.newText(
      await Module.page.chooseSaveFile(UTF8ToString(title), UTF8ToString(filters), UTF8ToString(proposed)));
});
EM_JS(void, js_context_menu, (const char* items, int x, int y), {
  Module.page.showContextMenu(UTF8ToString(items), x, y);
});
EM_JS(void, js_open_address_box, (const char* caption, const char* preset, int maxLength, int upper), {
  Module.page.openAddressBox(UTF8ToString(caption), UTF8ToString(preset), maxLength, upper !== 0);
});
// The answer is "1" and the field's text for OK, "0" for any other end of the box.
EM_ASYNC_JS(char*, js_address_event, (), { return Module.page.newText(await Module.page.addressEvent()); });
EM_JS(void, js_select_address_entry, (), { Module.page.selectAddressEntry(); });
EM_JS(void, js_close_address_box, (), { Module.page.closeAddressBox(); });
EM_JS(void, js_end_dialog, (), { Module.page.endDialog(); });
// The answer is "1" and the text for OK, "0" for a cancelled box.
EM_ASYNC_JS(char*, js_ask_text, (const char* caption, const char* prompt, const char* preset), {
  return Module.page.newText(
      await Module.page.askText(UTF8ToString(caption), UTF8ToString(prompt), UTF8ToString(preset)));
});
EM_JS(void, js_select_line, (int index), { Module.page.selectLine(index); });
EM_JS(void, js_line_address, (const char* text), { Module.page.setLineAddress(UTF8ToString(text)); });
// The page gets the bare address and has to fill the module's memory there itself, so the caller's
// buffer must stay alive through the wait.
EM_ASYNC_JS(int, js_read_slice, (double offset, std::uint8_t* into, int size), {
  return await Module.page.readSlice(offset, into, size) ? 1 : 0;
});
// slice makes a copy, where subarray would give a view: the page may still use the bytes after the
// C++ string behind them is gone.
EM_JS(int, js_download, (const char* name, const std::uint8_t* bytes, int size), {
  return Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
// Stored texts keep one character per byte, so that the bytes come back unchanged.
EM_JS(char*, js_read_storage, (const char* key, int* size), {
  const text = Module.page.readStorage(UTF8ToString(key));
  if (text === null) return 0;
  const at = _malloc(text.length + 1);
  for (let i = 0; i < text.length; i++) HEAPU8[at + i] = text.charCodeAt(i) & 0xFF;
  HEAP32[size >> 2] = text.length;
  return at;
});
// Each byte becomes the character of the same code, 0 to 255: E4h is stored as U+00E4, and
// js_read_storage masks it back to E4h. UTF-8 decoding would alter bytes that are not valid UTF-8.
EM_JS(int, js_write_storage, (const char* key, const std::uint8_t* bytes, int size), {
  let text = "";
  for (let i = 0; i < size; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
  return Module.page.writeStorage(UTF8ToString(key), text) ? 1 : 0;
});
EM_JS(void, js_open_find_bar, (), { Module.page.openFindBar(); });
// "1" or "0" for shown, then for the case, then for the Hex switch, then the text.
EM_JS(char*, js_read_find_bar, (), { return Module.page.newText(Module.page.readFindBar()); });
EM_JS(void, js_set_find_note, (const char* text), { Module.page.setFindNote(UTF8ToString(text)); });
// The count, then the rows, in an array of the module's memory.
EM_JS(int*, js_selected_rows, (), {
  const rows = Module.page.selectedRows();
  const at = _malloc((rows.length + 1) * 4);
  HEAP32[at >> 2] = rows.length;
  HEAP32.set(rows, (at >> 2) + 1);
  return at;
});
EM_JS(void, js_select_all_rows, (), { Module.page.selectAllRows(); });
EM_JS(void, js_put_on_clipboard, (const char* text), { Module.page.putOnClipboard(UTF8ToString(text)); });
EM_JS(void, js_redraw_listing, (int count, int selected), { Module.page.redrawListing(count, selected); });
// clang-format on

namespace quarnel::web::page {
namespace {

// Takes over a text the page allocated; empty for none.
std::string Adopt(char* text) {
  // No text and an empty text look the same to the caller from here on.
  if (text == nullptr) return {};
  // Copies up to the first zero byte, so this suits texts only; stored bytes go through
  // ReadStorage, which has their size.
  std::string copy(text);
  // The block must come from the module's own malloc, and is released only after the copy is made.
  std::free(text);
  return copy;
}

}  // namespace

void SetStatusText(int field, const std::string& text) { js_set_status(field, text.c_str()); }
void SetCaption(const std::string& text) { js_set_caption(text.c_str()); }
void ShowListing(int count, int selected) { js_show_listing(count, selected); }
void EnableMenuItem(int id, bool enabled) { js_enable_item(id, enabled ? 1 : 0); }
void CheckMenuItem(int id, bool checked) { js_check_item(id, checked ? 1 : 0); }
void SetListColours(std::int32_t text, std::int32_t background) { js_list_colours(text, background); }

int ShowMessage(const std::string& text, const std::string& caption, int buttons) {
  return js_message(text.c_str(), caption.c_str(), buttons);
}

// An empty result covers both a null answer and an empty one.
std::string ChooseOpenFile(const std::string& title, const std::string& filters) {
  return Adopt(js_open_file(title.c_str(), filters.c_str()));
}

std::string ChooseSaveFile(const std::string& title, const std::string& filters, const std::string& proposed) {
  return Adopt(js_save_file(title.c_str(), filters.c_str(), proposed.c_str()));
}

void ShowContextMenu(const std::string& items, int x, int y) { js_context_menu(items.c_str(), x, y); }

void OpenAddressBox(const std::string& caption, const std::string& preset, int maxLength, bool upperCase) {
  js_open_address_box(caption.c_str(), preset.c_str(), maxLength, upperCase ? 1 : 0);
}

// The first character tells how the box ended, the rest is the field: "1C000" gives ok with
// "C000", "1" gives ok with an empty text, and "0" gives the default event with ok false.
AddressEvent WaitAddressEvent() {
  const std::string answer = Adopt(js_address_event());
  // The test for empty comes first because front() on an empty string is undefined.
  if (answer.empty() || answer.front() != '1') return {};
  return {true, answer.substr(1)};
}

void SelectAddressEntry() { js_select_address_entry(); }
void CloseAddressBox() { js_close_address_box(); }
void EndDialog() { js_end_dialog(); }

void OpenFindBar() { js_open_find_bar(); }

// Three flag characters, then the text: "101C3" means shown, case ignored, Hex on, text "C3". Each
// position is checked against the length, so a short answer leaves the remaining fields at their
// defaults.
FindBarState ReadFindBar() {
  const std::string answer = Adopt(js_read_find_bar());
  FindBarState bar;
  bar.shown = answer.size() > 0 && answer[0] == '1';
  bar.matchCase = answer.size() > 1 && answer[1] == '1';
  bar.hex = answer.size() > 2 && answer[2] == '1';
  if (answer.size() > 3) bar.text = answer.substr(3);
  return bar;
}

void SetFindNote(const std::string& text) { js_set_find_note(text.c_str()); }

// The first int is the count: 3, 4, 5, 9 stands for the rows 4, 5 and 9. With no selection the
// block holds just a 0, and the vector is empty.
std::vector<int> SelectedRows() {
  int* rows = js_selected_rows();
  std::vector<int> copy(rows + 1, rows + 1 + rows[0]);
  std::free(rows);
  return copy;
}

void SelectAllRows() { js_select_all_rows(); }
void PutOnClipboard(const std::string& text) { js_put_on_clipboard(text.c_str()); }
void RedrawListing(int count, int selected) { js_redraw_listing(count, selected); }

// The leading character keeps an empty text confirmed with OK ("1", giving "") apart from a
// cancelled box ("0", giving nothing). A missing answer counts as cancelled.
std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& preset) {
  const std::string answer = Adopt(js_ask_text(caption.c_str(), prompt.c_str(), preset.c_str()));
  if (answer.empty() || answer.front() != '1') return std::nullopt;
  return answer.substr(1);
}

void SelectLine(int index) { js_select_line(index); }
void SetLineAddress(const std::string& text) { js_line_address(text.c_str()); }

// The offset crosses as a double, JavaScript's number type, which is exact for whole numbers up to
// 2^53. The size crosses as an int and must fit one.
bool ReadSlice(std::uint64_t offset, std::uint8_t* into, std::size_t size) {
  return js_read_slice(static_cast<double>(offset), into, static_cast<int>(size)) != 0;
}

// The length goes along with the pointer, so the bytes may contain zeros and need no terminator.
bool Download(const std::string& name, std::string_view bytes) {
  return js_download(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<int>(bytes.size())) != 0;
}

// A missing key gives nothing, while a key with an empty text gives an empty string: the script
// allocates one byte more than the text's length, so even then there is a block to point to.
std::optional<std::string> ReadStorage(const std::string& key) {
  int size = 0;
  char* text = js_read_storage(key.c_str(), &size);
  if (text == nullptr) return std::nullopt;
  // The script writes no terminator, and the text may hold zero bytes, so the size it reported
  // sets the end of the copy.
  std::string copy(text, static_cast<std::size_t>(size));
  std::free(text);
  return copy;
}

// Replaces the key's whole text; the result is the page's own report of whether it was stored.
bool WriteStorage(const std::string& key, std::string_view bytes) {
  return js_write_storage(key.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<int>(bytes.size())) != 0;
}

}  // namespace quarnel::web::page
