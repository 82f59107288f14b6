#include "qt/address_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

#include "qt/dialog_frame.h"
#include "qt/dialog_units.h"
#include "qt/fonts.h"
#include "qt/text_edge.h"
#include "shell/commands.h"
#include "shell/viewer_template.h"

namespace quarnel::qt {
namespace {

// Lets through only what maps to Windows-1252 bytes, and turns letters into
// capitals as they are typed when the box asks for it.
class EntryValidator final : public QValidator {
 public:
  EntryValidator(bool upperCase, QObject* parent) : QValidator(parent), upperCase_(upperCase) {}

  State validate(QString& input, int&) const override {
    if (upperCase_) input = input.toUpper();
    return MapsToCp1252(input) ? Acceptable : Invalid;
  }

 private:
  bool upperCase_;
};

}  // namespace

AddressDialog::AddressDialog(AddressBox& box, QWidget* owner)
    : QDialog(owner, SmallDialogFlags()),
      box_(box),
      field_(new QLineEdit(this)),
      ok_(new QPushButton(FromCp1252(kAddressOkButton.text), this)),
      cancel_(new QPushButton(FromCp1252(kAddressCancelButton.text), this)) {
  const AddressBox::Setup setup = box_.OnOpen();
  setFont(AddressBoxFont());
  const DialogBaseUnits base = BaseUnitsOf(*this);
  const DialogRect size = ToPixels(kAddressBoxSize, base);
  const QString caption = FromCp1252(setup.caption);
  // Wide enough for the whole caption; the template's controls stay together in the middle.
  const int width = std::max(size.width, CaptionWidth(caption));
  setFixedSize(width, size.height);
  const QPoint middle((width - size.width) / 2, 0);
  QWidget* const widgets[] = {field_, ok_, cancel_};  // in the order of kAddressBoxControls
  for (std::size_t i = 0; i < kAddressBoxControls.size(); ++i) {
    Place(*widgets[i], kAddressBoxControls[i].place, base);
    widgets[i]->move(widgets[i]->pos() + middle);
  }

  setWindowTitle(caption);
  field_->setObjectName(QStringLiteral("address-field-%1").arg(command::AddressField));
  field_->setFont(ViewerFont());
  field_->setMaxLength(setup.maxLength);
  field_->setValidator(new EntryValidator(setup.upperCase, field_));
  field_->setText(FromCp1252(setup.preset));
  field_->selectAll();
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  cancel_->setAutoDefault(false);
  setTabOrder(field_, ok_);
  setTabOrder(ok_, cancel_);
  field_->setFocus();

  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void AddressDialog::keyPressEvent(QKeyEvent* event) {
  // F1 asks for no help here; Esc reaches reject(), which cancels.
  if (event->key() == Qt::Key_F1) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AddressDialog::closeEvent(QCloseEvent* event) {
  // A close request from the window manager ends the box as cancelled.
  event->accept();
  OnCancel();
}

void AddressDialog::OnOk() {
  // The validator lets through only what maps to bytes, so the conversion holds.
  const std::string entry = ToCp1252(field_->text()).value_or(std::string());
  switch (box_.OnOk(entry)) {
    case AddressBox::Outcome::Accept: done(QDialog::Accepted); break;
    case AddressBox::Outcome::StayOpen: break;
    case AddressBox::Outcome::SelectEntry:
      field_->setFocus();
      field_->selectAll();
      break;
  }
}

void AddressDialog::OnCancel() {
  box_.OnCancel();
  done(QDialog::Rejected);
}

std::int32_t RunAddressDialog(AddressDialog& dialog, AddressBox& box) {
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.exec();
  return box.Result();
}

}  // namespace quarnel::qt
