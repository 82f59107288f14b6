/*
 * Runs the main window as a modal dialog and hands its events to a Viewer. RunMainDialog keeps a
 * MainDialog on its stack; WM_INITDIALOG stores its address in the dialog, and Initialise stores
 * it in the list box too, whose window procedure is replaced. WM_DESTROY takes these pointers out
 * again before the context goes out of scope.
 */
#include "win32/main_dialog.h"

#include <windowsx.h>

#include "shell/commands.h"
#include "win32/listing_list.h"
#include "win32/tool_buttons.h"

namespace quarnel::win32 {
namespace {

struct MainDialog {
  Viewer& viewer;
  Win32Window& window;
  // Borrowed from the caller of RunMainDialog; nothing here deletes it.
  HBRUSH listBrush;
  WNDPROC listStandard = nullptr;
  ToolButtonResources buttons;
};

MainDialog* DialogOf(HWND dialog) { return reinterpret_cast<MainDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER)); }

// The list's own handler in front of its standard one: a right button press
// builds the pending context menu, and every message goes on as usual.
LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* context = reinterpret_cast<MainDialog*>(::GetWindowLongPtrA(list, GWLP_USERDATA));
  if (context == nullptr) return ::DefWindowProcA(list, message, wParam, lParam);
  if (message == WM_RBUTTONDOWN) context->viewer.OnListRightButtonDown();
  return ::CallWindowProcA(context->listStandard, list, message, wParam, lParam);
}

// The context is stored before the procedure is swapped, so ListProc finds it from its first
// message. The swap returns the former procedure, which ListProc needs to pass messages on.
void InstallListHandler(MainDialog& context) {
  HWND list = context.window.List();
  ::SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&context));
  context.listStandard =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
}

void RemoveListHandler(MainDialog& context) {
  HWND list = context.window.List();
  // A null listStandard means that no handler is installed, so a second call does nothing.
  if (list == nullptr || context.listStandard == nullptr) return;
  ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(context.listStandard));
  ::SetWindowLongPtrA(list, GWLP_USERDATA, 0);
  context.listStandard = nullptr;
}

// The window's own part of initialisation; the shell's OnInitDialog does the
// rest (field 1002, caption, menu states, loading the file).
void Initialise(HWND dialog, MainDialog& context) {
  HINSTANCE instance = context.window.Instance();
  HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(kMainMenu));
  // The window must know the dialog before InstallListHandler asks it for the list. OnInitDialog
  // runs last, when menu, buttons, font and list handler are in place.
  context.window.AttachMainWindow(dialog, menu);
  context.buttons = SetUpToolButtons(dialog, instance);
  ::SetMenu(dialog, menu);
  context.window.SetFixedFont(static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT)));
  InstallListHandler(context);
  context.viewer.OnInitDialog();
}

void OnCommand(MainDialog& context, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  // A changed selection is reported on its own first; the same message then still goes through
  // OnCommand.
  if (id == command::ListingList && notification == LBN_SELCHANGE) {
    context.viewer.OnListSelectionChanged(SelectedListLine(context.window.List()));
  }
  // lParam holds the control's window handle and is zero for a menu item, so the last argument
  // tells the two apart.
  context.viewer.OnCommand(id, notification, lParam != 0);
}

INT_PTR ListColours(MainDialog& context, HDC dc) {
  const Preferences& prefs = context.viewer.State().Prefs;
  ::SetTextColor(dc, static_cast<COLORREF>(prefs.TextColour));
  ::SetBkColor(dc, static_cast<COLORREF>(prefs.BackgroundColour));
  // For this message a dialog procedure returns the brush handle itself instead of TRUE.
  return reinterpret_cast<INT_PTR>(context.listBrush);
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    Initialise(dialog, *reinterpret_cast<MainDialog*>(lParam));
    return TRUE;  // the focus goes to the first tab stop, button 1004
  }
  MainDialog* context = DialogOf(dialog);
  if (context == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(*context, wParam, lParam); return TRUE;
    case WM_CONTEXTMENU:
      // The coordinates are signed: on a monitor left of the primary one x may be -100, which
      // LOWORD would turn into 65436.
      context->viewer.OnContextMenuRequest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return TRUE;
    case WM_CTLCOLORLISTBOX:
      // Other list boxes keep the system's colours.
      if (reinterpret_cast<HWND>(lParam) != context->window.List()) return FALSE;
      return ListColours(*context, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: context->viewer.OnClose(); return TRUE;
    // The list box still exists at this point, because child windows are destroyed after their
    // parent gets WM_DESTROY. With DWLP_USER cleared, later messages stop at the null check above.
    case WM_DESTROY:
      RemoveListHandler(*context);
      ReleaseToolButtons(context->buttons);
      context->window.DetachMainWindow();
      ::SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void RunMainDialog(HINSTANCE instance, Viewer& viewer, Win32Window& window, HBRUSH listBrush) {
  MainDialog context{viewer, window, listBrush, nullptr, {}};
  ::DialogBoxParamA(instance, "VIEWER", nullptr, MainDialogProc, reinterpret_cast<LPARAM>(&context));
}

}  // namespace quarnel::win32
