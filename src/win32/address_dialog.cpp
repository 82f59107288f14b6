/*
 * Runs a modal dialog that asks for one line of text and leaves the judging of it to an
 * AddressBox. RunAddressDialog keeps a context on its stack and passes its address through
 * DialogBoxParamA; WM_INITDIALOG stores that address in DWLP_USER, where later messages find it.
 * OK and Cancel go to the box first, and its Result is the value that RunAddressDialog returns.
 */
#include "win32/address_dialog.h"

#include <string>

#include "shell/commands.h"

namespace quarnel::win32 {
namespace {

struct AddressDialog {
  AddressBox& box;
  HFONT fieldFont;
  HWND& opened;
};

// Null until WM_INITDIALOG has stored the context; dialogs get messages such as WM_SETFONT before
// that.
AddressDialog* DialogOf(HWND dialog) {
  return reinterpret_cast<AddressDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER));
}

void PrepareField(HWND dialog, const AddressDialog& context) {
  // The length limit holds for typing only; the preset set further down is not cut by it.
  const AddressBox::Setup setup = context.box.OnOpen();
  HWND field = ::GetDlgItem(dialog, command::AddressField);
  ::SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(context.fieldFont), FALSE);
  ::SendMessageA(field, EM_LIMITTEXT, static_cast<WPARAM>(setup.maxLength), 0);
  if (setup.upperCase) {
    const LONG style = ::GetWindowLongA(field, GWL_STYLE);
    ::SetWindowLongA(field, GWL_STYLE, style | ES_UPPERCASE);
  }
  ::SetWindowTextA(dialog, setup.caption.c_str());
  ::SetDlgItemTextA(dialog, command::AddressField, setup.preset.c_str());
  ::SendMessageA(field, EM_SETSEL, 0, -1);
}

std::string FieldText(HWND dialog) {
  HWND field = ::GetDlgItem(dialog, command::AddressField);
  const int length = ::GetWindowTextLengthA(field);
  // One character more for the NUL. An entry "1F40" gives length 4, a buffer of 5 and got 4, so
  // the text ends up 4 long without the NUL.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const int got = ::GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

void Confirm(HWND dialog, AddressDialog& context) {
  switch (context.box.OnOk(FieldText(dialog))) {
    case AddressBox::Outcome::Accept: ::EndDialog(dialog, context.box.Result()); break;
    case AddressBox::Outcome::StayOpen: break;
    // The dialog stays open with the whole entry selected, so the next key typed replaces it.
    case AddressBox::Outcome::SelectEntry: {
      HWND field = ::GetDlgItem(dialog, command::AddressField);
      ::SetFocus(field);
      ::SendMessageA(field, EM_SETSEL, 0, -1);
      break;
    }
  }
}

void Cancel(HWND dialog, AddressDialog& context) {
  context.box.OnCancel();
  ::EndDialog(dialog, context.box.Result());
}

INT_PTR CALLBACK AddressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* context = reinterpret_cast<AddressDialog*>(lParam);
    ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    // Set before PrepareField calls OnOpen, so the window is already known while the box prepares.
    context->opened = dialog;
    PrepareField(dialog, *context);
    return TRUE;  // the focus goes to the first tab stop, the field
  }
  AddressDialog* context = DialogOf(dialog);
  if (context == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      // The field's own notifications, such as EN_CHANGE, arrive as WM_COMMAND too and are left
      // alone here.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      // Enter reaches here as the default button 1030; Esc as IDCANCEL, which does nothing.
      if (LOWORD(wParam) == command::AddressOk) Confirm(dialog, *context);
      if (LOWORD(wParam) == command::AddressCancel) Cancel(dialog, *context);
      return TRUE;
    case WM_HELP: return TRUE;  // F1 does nothing
    // Closing the window takes the Cancel button's path, so the box hears of it as well.
    case WM_CLOSE: Cancel(dialog, *context); return TRUE;
    case WM_DESTROY: context->opened = nullptr; return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::int32_t RunAddressDialog(HINSTANCE instance, HWND owner, HFONT fieldFont, AddressBox& box, HWND& opened) {
  AddressDialog context{box, fieldFont, opened};
  ::DialogBoxParamA(instance, "INPUTBOX", owner, AddressDialogProc, reinterpret_cast<LPARAM>(&context));
  opened = nullptr;
  return box.Result();  // kAddressBoxCancelled also when the box could not be made at all
}

}  // namespace quarnel::win32
