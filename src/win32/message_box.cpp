/*
 * Translates a MessageBoxRequest into MessageBoxA flags, shows the box and translates its result
 * back into a MessageAnswer.
 */
#include "win32/message_box.h"

namespace quarnel::win32 {

UINT MessageBoxFlags(const MessageBoxRequest& box) {
  UINT flags = box.buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
  if (box.stayOnTop) flags |= MB_TASKMODAL | MB_TOPMOST;
  return flags;
}

MessageAnswer AnswerFromResult(const MessageBoxRequest& box, int result) {
  // A box with one button has one answer, whatever the result, even the 0 of a failed call.
  if (box.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return result == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer ShowMessageBox(HWND owner, const MessageBoxRequest& box) {
  // The texts cross as the Windows-1252 bytes they are.
  const int result = ::MessageBoxA(owner, box.text.c_str(), box.caption.c_str(), MessageBoxFlags(box));
  return AnswerFromResult(box, result);
}

}  // namespace quarnel::win32
