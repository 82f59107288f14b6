#include "win32/tool_buttons.h"

namespace quarnel::win32 {
namespace {

// The tooltip class comes with comctl32, which the program does not import
// (so that it runs without any DLL beyond the base system's). The file
// dialogs' library loads it; if nothing has yet, load and initialise it here.
void MakeTooltipClassAvailable() {
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  if (::GetClassInfoExA(nullptr, TOOLTIPS_CLASSA, &info)) return;
  HMODULE controls = ::LoadLibraryA("comctl32.dll");
  if (controls == nullptr) return;
  using InitControls = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto init =
      reinterpret_cast<InitControls>(reinterpret_cast<void (*)()>(::GetProcAddress(controls, "InitCommonControlsEx")));
  if (init == nullptr) return;
  INITCOMMONCONTROLSEX classes{};
  classes.dwSize = sizeof classes;
  classes.dwICC = ICC_BAR_CLASSES;  // the tooltips' class is among them
  init(&classes);
}

HWND CreateBalloonTooltip(HWND dialog, HINSTANCE instance) {
  MakeTooltipClassAvailable();
  HWND tooltip =
      ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, instance, nullptr);
  if (tooltip != nullptr) {
    ::SetWindowPos(tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return tooltip;
}

void AttachTooltip(HWND tooltip, HWND dialog, HWND button, const char* text) {
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;  // the size every comctl32 version accepts
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = const_cast<char*>(text);
  ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

ToolButtonResources SetUpToolButtons(HWND dialog, HINSTANCE instance) {
  ToolButtonResources resources;
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    const ToolButton& button = kToolButtons[i];
    resources.bitmaps[i] = ::LoadBitmapA(instance, MAKEINTRESOURCEA(button.bitmap));
    ::SendDlgItemMessageA(dialog, button.id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(resources.bitmaps[i]));
  }
  resources.tooltip = CreateBalloonTooltip(dialog, instance);
  if (resources.tooltip == nullptr) return resources;
  for (const ToolButton& button : kToolButtons) {
    AttachTooltip(resources.tooltip, dialog, ::GetDlgItem(dialog, button.id), button.tip);
  }
  return resources;
}

void ReleaseToolButtons(ToolButtonResources& resources) {
  for (HBITMAP& bitmap : resources.bitmaps) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    bitmap = nullptr;
  }
  resources.tooltip = nullptr;
}

}  // namespace quarnel::win32
