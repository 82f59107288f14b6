/*
 * Builds Qt message boxes and file dialogs from the shell's requests and turns the user's choice
 * back into the shell's terms. A message box carries its answers on its own buttons, so AnswerOf
 * needs only the box after it has run. Both file dialogs share one setup for title, filters and
 * modality, then differ in mode, and RunFileDialog runs either and hands back one path.
 */
#include "qt/dialogs.h"

#include <QPushButton>

#include "qt/dialog_frame.h"
#include "qt/text_edge.h"

namespace quarnel::qt {
namespace {

constexpr char kAnswerProperty[] = "quarnelAnswer";

// German button texts, as the boxes read on a German system.
struct ButtonRow {
  MessageAnswer answer;
  QMessageBox::StandardButton standard;
  // Read as Latin-1 by AddButton; "&" marks the shortcut letter.
  const char* text;
};
constexpr ButtonRow kOkButton{MessageAnswer::Ok, QMessageBox::Ok, "OK"};
constexpr ButtonRow kYesButton{MessageAnswer::Yes, QMessageBox::Yes, "&Ja"};
constexpr ButtonRow kNoButton{MessageAnswer::No, QMessageBox::No, "&Nein"};

void AddButton(QMessageBox& box, const ButtonRow& row) {
  QPushButton* button = box.addButton(row.standard);
  button->setText(QString::fromLatin1(row.text));
  // AnswerOf casts this number back to a MessageAnswer, so a button added without it would read as
  // the answer with value 0.
  button->setProperty(kAnswerProperty, static_cast<int>(row.answer));
}

// Spells each cased letter as a set of both forms: "*.B1" becomes "*.[bB]1". "*.*" is replaced
// first, since as a Qt wildcard it would demand a dot in the name.
QString OnePattern(const QString& pattern) {
  if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");
  QString caseless;
  for (const QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      caseless += u'[';
      caseless += c.toLower();
      caseless += c.toUpper();
      caseless += u']';
    } else {
      caseless += c;
    }
  }
  return caseless;
}

void SetUpCommon(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(FromCp1252(request.title));
  // Qt's own dialog: it matches the patterns as written here on every desktop
  // and shows the descriptions exactly as given.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << FilterLine(filter);
  dialog.setNameFilters(filters);
  dialog.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowFlags(SmallDialogFlags());
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowTitle(FromCp1252(request.caption));
  // Keeps Qt from guessing at rich text, so a path or message containing "<" shows literally.
  box->setTextFormat(Qt::PlainText);
  // The reason goes on a line of its own below the text that the Win32 box shows alone.
  const QString text = request.textIsPath ? FromFileSystemText(request.text) : MessageText(request.text);
  box->setText(request.reason.empty() ? text : text + u'\n' + MessageText(request.reason));
  box->setWindowModality(Qt::ApplicationModal);
  if (request.buttons == MessageButtons::YesNo) {
    AddButton(*box, kYesButton);
    AddButton(*box, kNoButton);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
  } else {
    AddButton(*box, kOkButton);
    box->setDefaultButton(QMessageBox::Ok);
    // Esc or the close button counts as clicking this button, so a closed box answers Ok rather
    // than the No that AnswerOf falls back to.
    box->setEscapeButton(QMessageBox::Ok);
  }
  // Adds one flag to those set above; setWindowFlags here would replace them.
  if (request.stayOnTop) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  // Measures the window title, so it has to follow setWindowTitle.
  FitCaption(*box);
  return box;
}

MessageAnswer AnswerOf(const QMessageBox& box) {
  const QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) return MessageAnswer::No;
  return static_cast<MessageAnswer>(clicked->property(kAnswerProperty).toInt());
}

QString CaseInsensitivePattern(const std::string& patterns) {
  QStringList caseless;
  // Semicolons separate patterns in the request, spaces in a Qt filter: "*.B;*.*" gives "*.[bB]
  // *".
  for (const QString& pattern : FromCp1252(patterns).split(u';', Qt::SkipEmptyParts)) {
    caseless << OnePattern(pattern.trimmed());
  }
  return caseless.join(u' ');
}

QString FilterLine(const FileFilter& filter) {
  return FromCp1252(filter.description) + QStringLiteral(" (") + CaseInsensitivePattern(filter.pattern) +
         QStringLiteral(")");
}

std::unique_ptr<QFileDialog> MakeOpenDialog(const FileDialogRequest& request, QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(owner);
  SetUpCommon(*dialog, request);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(const FileDialogRequest& request, QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(owner);
  SetUpCommon(*dialog, request);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The save command asks about an existing file itself.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
  dialog->setDefaultSuffix(QString());
  // With no folder given, the dialog keeps the directory Qt starts it in.
  if (!request.folder.empty()) dialog->setDirectory(FromFileSystemText(request.folder));
  dialog->selectFile(FromFileSystemText(request.proposedName));
  return dialog;
}

std::string RunFileDialog(QFileDialog& dialog) {
  // Blocks until the dialog closes.
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  return ToFileSystemPath(chosen.front());
}

}  // namespace quarnel::qt
