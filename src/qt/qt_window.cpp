#include "qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "qt/address_dialog.h"
#include "qt/button_pictures.h"
#include "qt/colour_ref.h"
#include "qt/dialog_units.h"
#include "qt/dialogs.h"
#include "qt/fonts.h"
#include "qt/menu_bar.h"
#include "qt/text_edge.h"
#include "shell/commands.h"
#include "shell/tool_buttons.h"
#include "shell/viewer_template.h"

namespace quarnel::qt {
namespace {

inline constexpr char kTemplateCaption[] = "Quarnel";

// The one local file of a drag, or nothing when it carries anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

}  // namespace

QtWindow::QtWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromLatin1(kTemplateCaption));
  setWindowIcon(QIcon::fromTheme(QStringLiteral("quarnel")));
  setFont(ViewerFont());
  // The menu is the desktop's own, in its own font; the template's font is for the controls.
  menuBar()->setFont(QApplication::font(menuBar()));
  actions_ = BuildMenuBar(*menuBar(), [this](int id) { OnMenuCommand(id); });
  BuildControls();
  setAcceptDrops(true);
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void QtWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setFont(ViewerFont());
  const QFontMetrics metrics(client->font());
  const DialogBaseUnits base{metrics.averageCharWidth(), metrics.height()};
  const DialogRect size = ToPixels(kViewerSize, base);
  client->setFixedSize(size.width, size.height);

  for (const TemplateControl& control : kViewerControls) {
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Label:
      case ControlKind::BorderedLabel: widget = MakeField(control, *client); break;
      case ControlKind::PictureButton: widget = MakeButton(control.id, *client); break;
      case ControlKind::List: widget = MakeList(*client); break;
      case ControlKind::Edit:
      case ControlKind::Button:
      case ControlKind::DefaultButton: break;  // the address box's kinds
    }
    if (widget != nullptr) Place(*widget, control.place, base);
  }
  // The tooltips, attached in the order of the template's table.
  for (const ToolButton& button : kToolButtons) buttons_.at(button.id)->setToolTip(FromCp1252(button.tip));
  setTabOrder(buttons_.at(command::Open), buttons_.at(command::Save));
  setTabOrder(buttons_.at(command::Save), buttons_.at(command::Print));
  setTabOrder(buttons_.at(command::Print), buttons_.at(command::Quit));
  setTabOrder(buttons_.at(command::Quit), list_);

  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* QtWindow::MakeField(const TemplateControl& control, QWidget& client) {
  auto* label = new QLabel(QStringLiteral(" "), &client);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  if (control.kind == ControlKind::BorderedLabel) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  fields_[static_cast<StatusField>(control.id)] = label;
  return label;
}

QWidget* QtWindow::MakeButton(int id, QWidget& client) {
  auto* button = new QPushButton(&client);
  button->setIcon(ButtonIcon(id));
  button->setIconSize(QSize(kPictureSize, kPictureSize));
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);  // Enter presses nothing; the window ignores it
  connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
  buttons_[id] = button;
  return button;
}

QWidget* QtWindow::MakeList(QWidget& client) {
  list_ = new QListView(&client);
  list_->setModel(&model_);
  list_->setUniformItemSizes(true);  // rows are laid out from the first one, not measured one by one
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as the list box does
  list_->setWordWrap(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setFrameStyle(QFrame::Box | QFrame::Plain);
  list_->viewport()->installEventFilter(this);
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (!showingListing_ && viewer_ != nullptr) viewer_->OnListSelectionChanged(current.row());
  });
  return list_;
}

void QtWindow::SetListColours(std::int32_t text, std::int32_t background) {
  QPalette palette = list_->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, FromColourRef(text));
    palette.setColor(group, QPalette::Base, FromColourRef(background));
  }
  list_->setPalette(palette);
}

void QtWindow::FocusFirstControl() { buttons_.at(command::Open)->setFocus(); }

void QtWindow::OnMenuCommand(int id) {
  if (viewer_ != nullptr) viewer_->OnCommand(id, 0, false);
}

void QtWindow::OnButton(int id) {
  if (viewer_ != nullptr) viewer_->OnCommand(id, 0, true);
}

QWidget* QtWindow::OwnerWidget(MessageOwner owner) {
  switch (owner) {
    case MessageOwner::None: return nullptr;
    case MessageOwner::MainWindow: return this;
    case MessageOwner::AddressBox: return addressDialog_ != nullptr ? static_cast<QWidget*>(addressDialog_) : this;
  }
  return this;
}

// WindowPort API

void QtWindow::SetStatusText(StatusField field, std::string_view text) {
  const auto found = fields_.find(field);
  if (found == fields_.end()) return;
  // The file-name field shows a name from the file system; the others the shell's own texts.
  found->second->setText(field == StatusField::FileName ? FromFileSystemText(text) : FromCp1252(text));
}

MessageAnswer QtWindow::ShowMessage(const MessageBoxRequest& request) {
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(request, OwnerWidget(request.owner));
  box->exec();
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return AnswerOf(*box);
}

void QtWindow::SetCaption(std::string_view caption) { setWindowTitle(FromCp1252(caption)); }

void QtWindow::ShowListing(const Listing& listing) {
  showingListing_ = true;
  model_.Show(listing);
  const int selected = listing.SelectedLine();
  if (selected >= 0 && selected < model_.rowCount()) {
    list_->setCurrentIndex(model_.index(selected));
  } else {
    list_->selectionModel()->clear();
  }
  list_->scrollToTop();
  showingListing_ = false;
}

void QtWindow::EnableMenuItem(int id, bool enabled) {
  const auto found = actions_.find(id);
  if (found != actions_.end()) found->second->setEnabled(enabled);
}

void QtWindow::CheckMenuItem(int id, bool checked) {
  const auto found = actions_.find(id);
  if (found == actions_.end()) return;
  found->second->setCheckable(true);
  found->second->setChecked(checked);
}

void QtWindow::DrawMenuBar() { menuBar()->update(); }

std::string QtWindow::ChooseOpenFile(const FileDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeOpenDialog(request, OwnerWidget(request.owner));
  return RunFileDialog(*dialog);
}

std::string QtWindow::ChooseSaveFile(const FileDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(request, OwnerWidget(request.owner));
  return RunFileDialog(*dialog);
}

void QtWindow::ShowContextMenu(const ContextMenu& menu, ScreenPoint at) {
  QMenu popup(this);
  for (const MenuItem& item : menu.items) {
    if (item.id == 0) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(FromCp1252(item.text));
    action->setData(item.id);
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
  const QPoint rightEdge(at.x - popup.sizeHint().width(), at.y);
  const QAction* chosen = popup.exec(rightEdge);
  if (chosen == nullptr || viewer_ == nullptr) return;
  // The shell hears of the choice only once this call has returned.
  const int id = chosen->data().toInt();
  QMetaObject::invokeMethod(
      this, [this, id] { viewer_->OnCommand(id, 0, false); }, Qt::QueuedConnection);
}

std::int32_t QtWindow::RunAddressBox(AddressBox& box) {
  AddressDialog dialog(box, this);
  addressDialog_ = &dialog;
  const std::int32_t result = RunAddressDialog(dialog, box);
  addressDialog_ = nullptr;
  return result;
}

void QtWindow::EndDialog() {
  ended_ = true;
  if (!inCloseRequest_) close();
}

// Events

void QtWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close request does what "B&eenden" does.
  if (!ended_ && viewer_ != nullptr && !inCloseRequest_) {
    inCloseRequest_ = true;
    viewer_->OnClose();
    inCloseRequest_ = false;
  }
  if (ended_ || viewer_ == nullptr) {
    event->accept();
  } else {
    event->ignore();
  }
}

void QtWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (viewer_ != nullptr) viewer_->OnContextMenuRequest({event->globalPos().x(), event->globalPos().y()});
  event->accept();
}

void QtWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void QtWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DroppedFile(event->mimeData());
  if (!file || viewer_ == nullptr) return;
  event->acceptProposedAction();
  // Opened once the drop has finished, so that its message boxes do not hold up the drag's source.
  const std::string path = ToFileSystemPath(*file);
  QMetaObject::invokeMethod(
      this, [this, path] { viewer_->OpenDroppedFile(path); }, Qt::QueuedConnection);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::MouseButtonPress &&
      viewer_ != nullptr) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) viewer_->OnListRightButtonDown();
  }
  return QMainWindow::eventFilter(watched, event);  // the list goes on as usual
}

}  // namespace quarnel::qt
