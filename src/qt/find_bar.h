// The find bar below the list: the text, next and previous hit, case on or
// off, and a note ("nicht gefunden", the wrap). It shows what the shell's
// FindInListing answers; the window moves the list to the hit.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "shell/find_in_listing.h"

namespace quarnel::qt {

class FindBar final : public QWidget {
 public:
  // `search` runs one search in the direction with the typed text; it is
  // called for Enter, the two buttons and the window's F3 and Shift+F3.
  FindBar(QWidget* parent, std::function<void(FindDirection)> search);

  QLineEdit& Field() { return *field_; }
  QPushButton& NextButton() { return *next_; }
  QPushButton& PreviousButton() { return *previous_; }
  QCheckBox& MatchCase() { return *matchCase_; }
  // The text is bytes of the file ("CD 10 20"), not a text of the lines.
  QCheckBox& Hex() { return *hex_; }
  QLabel& Note() { return *note_; }

  // Shows the bar with its text selected, ready for typing.
  void Open();
  void SetNote(std::string_view cp1252);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* field_;
  QPushButton* next_;
  QPushButton* previous_;
  QCheckBox* matchCase_;
  QCheckBox* hex_;
  QLabel* note_;
  QToolButton* close_;
};

}  // namespace quarnel::qt
