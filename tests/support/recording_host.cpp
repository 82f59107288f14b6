/*
 * Keeps what a view reports in memory, so that a test can compare it, and takes answers to
 * questions from a queue.
 */
#include "support/recording_host.h"

namespace quarnel::testing {

RecordingHost::RecordingHost() {
  // Field() reads with at(), which throws for a missing key; filling the map directly leaves
  // statusWrites empty.
  for (StatusField field : {StatusField::FileName, StatusField::KindLine, StatusField::CrcLine,
                            StatusField::ColumnHeader, StatusField::LineCount}) {
    fields_[field] = " ";
  }
}

void RecordingHost::SetStatusText(StatusField field, std::string_view text) {
  fields_[field] = std::string(text);
  statusWrites.emplace_back(field, std::string(text));
}

MessageAnswer RecordingHost::ShowMessage(const MessageBoxRequest& box) {
  messages.push_back(box);
  // An Ok box uses up no scripted answer.
  if (box.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers_.empty()) return MessageAnswer::No;
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace quarnel::testing
