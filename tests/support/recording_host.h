// A scripted stand-in for the window: records status lines, message boxes and
// menu updates, and answers questions from a script.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/view_host.h"

namespace quarnel::testing {

class RecordingHost : public ViewHost {
 public:
  RecordingHost();

  void SetStatusText(StatusField field, std::string_view text) override;
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override;
  void UpdateMenus() override { ++menuUpdates; }

  // The answers the next questions get, in order; a question beyond the script gets No.
  void AnswerNext(MessageAnswer answer) { answers_.push_back(answer); }

  // Current text of a status line (" " until set, as the window's statics start).
  const std::string& Field(StatusField field) const { return fields_.at(field); }

  std::vector<MessageBoxRequest> messages;
  std::vector<std::pair<StatusField, std::string>> statusWrites;
  int menuUpdates = 0;

 private:
  std::map<StatusField, std::string> fields_;
  std::deque<MessageAnswer> answers_;
};

}  // namespace quarnel::testing
