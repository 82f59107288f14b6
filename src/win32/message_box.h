// The system message box for the shell's MessageBoxRequest.
#pragma once

#include "core/view_host.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// MB_OK or MB_YESNO, with MB_TASKMODAL | MB_TOPMOST (42004h with Yes/No) for
// the page-count question.
UINT MessageBoxFlags(const MessageBoxRequest& box);

// The box's answer as the shell knows it; anything but Yes to a question is No.
MessageAnswer AnswerFromResult(const MessageBoxRequest& box, int result);

MessageAnswer ShowMessageBox(HWND owner, const MessageBoxRequest& box);

}  // namespace quarnel::win32
