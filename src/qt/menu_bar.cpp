/*
 * Walks the flat rows of kMenu200 once and grows the menu bar from them. A Popup row opens a
 * drop-down that takes the rows up to its End row, so the two must pair up for the nesting to
 * hold. Command rows all report to one callback with their id.
 */
#include "qt/menu_bar.h"

#include <QMenu>
#include <vector>

#include "qt/text_edge.h"
#include "shell/menu_table.h"

namespace quarnel::qt {
namespace {

// Where the next row goes: the bar itself, or the innermost open drop-down.
class MenuCursor {
 public:
  explicit MenuCursor(QMenuBar& bar) : bar_(bar) {}

  bool OnBar() const { return open_.empty(); }
  void Open(const QString& title) { open_.push_back(OnBar() ? bar_.addMenu(title) : open_.back()->addMenu(title)); }
  void Close() {
    // A surplus End row is ignored, since pop_back on an empty vector is undefined.
    if (!open_.empty()) open_.pop_back();
  }
  QAction* Add(const QString& text) { return OnBar() ? bar_.addAction(text) : open_.back()->addAction(text); }
  void AddSeparator() {
    if (!OnBar()) {
      open_.back()->addSeparator();
      return;
    }
    // A menu bar draws no separators of its own; the item shows "|" and cannot be chosen.
    bar_.addAction(QString::fromLatin1(kBarSeparatorText))->setEnabled(false);
  }

 private:
  QMenuBar& bar_;
  std::vector<QMenu*> open_;
};

}  // namespace

std::map<int, QAction*> BuildMenuBar(QMenuBar& bar, const std::function<void(int)>& onCommand) {
  std::map<int, QAction*> actions;
  MenuCursor cursor(bar);
  for (const MenuRow& row : kMenu200) {
    switch (row.kind) {
      case MenuRowKind::Popup: cursor.Open(FromCp1252(row.text)); break;
      case MenuRowKind::End: cursor.Close(); break;
      case MenuRowKind::Separator: cursor.AddSeparator(); break;
      case MenuRowKind::Command: {
        QAction* action = cursor.Add(FromCp1252(row.text));
        action->setCheckable(row.checkable);
        // Keeps Qt from moving the item to another menu because of its text, as it may on macOS.
        action->setMenuRole(QAction::NoRole);
        const int id = row.id;
        QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
        // The bar or a drop-down owns the action. Should an id occur twice, the map keeps the
        // later action, though both still trigger.
        actions[id] = action;
        break;
      }
    }
  }
  return actions;
}

}  // namespace quarnel::qt
