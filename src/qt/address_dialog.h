// The address box "INPUTBOX" on Qt. It draws and reports; the shell's
// AddressBox decides what OK does with the entry.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "shell/address_box.h"

namespace quarnel::qt {

class AddressDialog final : public QDialog {
  Q_OBJECT

 public:
  AddressDialog(AddressBox& box, QWidget* owner);

  QLineEdit& Field() { return *field_; }
  QPushButton& OkButton() { return *ok_; }
  QPushButton& CancelButton() { return *cancel_; }

  // QDialog API: Esc cancels the box, as "&abbrechen" does.
  void reject() override { OnCancel(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnOk();
  void OnCancel();

  AddressBox& box_;
  QLineEdit* field_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// Runs the box modally and returns its result: 0 to FFFFh, or -1.
std::int32_t RunAddressDialog(AddressDialog& dialog, AddressBox& box);

}  // namespace quarnel::qt
