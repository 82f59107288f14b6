/*
 * Turns Enter, button clicks and Esc into searches or into hiding the bar. It does no searching
 * itself: a trigger passes only a direction to the callback, so the text and both options have to
 * be read from the widgets. The result comes back through SetNote, and the next edit by the user
 * clears it.
 */
#include "qt/find_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "qt/text_edge.h"

namespace quarnel::qt {

FindBar::FindBar(QWidget* parent, std::function<void(FindDirection)> search)
    : QWidget(parent),
      field_(new QLineEdit(this)),
      next_(new QPushButton(QStringLiteral("Weiter"), this)),
      previous_(new QPushButton(QStringLiteral(u"Zur\u00FCck"), this)),
      matchCase_(new QCheckBox(QStringLiteral(u"Gro\u00DF/klein"), this)),
      hex_(new QCheckBox(QStringLiteral("Hex"), this)),
      note_(new QLabel(this)),
      close_(new QToolButton(this)) {
  // The bar speaks in the desktop's font; the listing's fixed-pitch font is for the list.
  setFont(QApplication::font());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
  // The field and the note both stretch by 1 and share the spare width; the other widgets get
  // none.
  row->addWidget(field_, 1);
  row->addWidget(next_);
  row->addWidget(previous_);
  row->addWidget(matchCase_);
  row->addWidget(hex_);
  row->addWidget(note_, 1);
  row->addWidget(close_);
  field_->setPlaceholderText(QStringLiteral("Text in den Zeilen"));
  next_->setToolTip(QStringLiteral(u"N\u00E4chster Treffer (F3)"));
  previous_->setToolTip(QStringLiteral("Voriger Treffer (Umschalt+F3)"));
  matchCase_->setToolTip(QStringLiteral(u"Gro\u00DF- und Kleinschreibung beachten"));
  hex_->setToolTip(QStringLiteral("Bytes der Datei suchen, etwa CD 10 20 oder CD1020"));
  close_->setText(QStringLiteral(u"\u00D7"));
  close_->setToolTip(QStringLiteral(u"Suche schlie\u00DFen (Esc)"));
  close_->setAutoRaise(true);
  for (QPushButton* button : {next_, previous_}) button->setAutoDefault(false);
  // Otherwise QLabel would guess the format and could render a note containing tags as rich text.
  note_->setTextFormat(Qt::PlainText);

  connect(field_, &QLineEdit::returnPressed, this, [search] { search(FindDirection::Forward); });
  connect(next_, &QPushButton::clicked, this, [search] { search(FindDirection::Forward); });
  connect(previous_, &QPushButton::clicked, this, [search] { search(FindDirection::Backward); });
  connect(field_, &QLineEdit::textEdited, this, [this] { note_->clear(); });
  connect(close_, &QToolButton::clicked, this, [this] { hide(); });
  // An explicitly hidden child stays hidden when its parent is shown, so the bar waits for Open.
  hide();
}

void FindBar::Open() {
  show();
  field_->setFocus();
  field_->selectAll();
}

void FindBar::SetNote(std::string_view cp1252) { note_->setText(FromCp1252(cp1252)); }

void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // QtWindow's event filter reacts to the Hide event: it gives the list its room back and the
    // focus.
    hide();
    event->accept();
    return;
  }
  // The base class ignores the key, which lets it travel on to the parent widget.
  QWidget::keyPressEvent(event);
}

}  // namespace quarnel::qt
