// The message boxes and file dialogs of the window port, made from the
// shell's requests. Kept apart from running them, so that a test can check
// what a box or dialog will show.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <memory>

#include "core/view_host.h"
#include "shell/window_port.h"

namespace quarnel::qt {

// The box for the shell's request, parented to `owner` (null for a box without owner).
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* owner);
// The answer the clicked button stands for; No when the box was closed otherwise.
MessageAnswer AnswerOf(const QMessageBox& box);

// A pattern as it matches names regardless of case: "*.BIN" matches "spiel.bin"
// too. "*.*" matches every name, also one without a dot.
QString CaseInsensitivePattern(const std::string& patterns);
// One filter line: the description as shown, the working patterns hidden after it.
QString FilterLine(const FileFilter& filter);

// A dialog for the request: open (must exist) or save (asks nothing about an existing file).
std::unique_ptr<QFileDialog> MakeOpenDialog(const FileDialogRequest& request, QWidget* owner);
std::unique_ptr<QFileDialog> MakeSaveDialog(const FileDialogRequest& request, QWidget* owner);
// The chosen path as the file port needs it, or empty when the dialog was cancelled.
std::string RunFileDialog(QFileDialog& dialog);

}  // namespace quarnel::qt
