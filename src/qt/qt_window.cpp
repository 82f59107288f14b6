#include "qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include "qt/address_dialog.h"
#include "qt/button_pictures.h"
#include "qt/colour_ref.h"
#include "qt/dialog_frame.h"
#include "qt/dialog_units.h"
#include "qt/dialogs.h"
#include "qt/fonts.h"
#include "qt/menu_bar.h"
#include "qt/text_edge.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "shell/copy_lines.h"
#include "shell/recent_files.h"
#include "shell/tool_buttons.h"
#include "shell/viewer_template.h"
#include "shell/window_title.h"

namespace quarnel::qt {
namespace {

// The title until ShowTitle or SetCaption replaces it; ShowListing calls ShowTitle each time a
// listing arrives.
inline constexpr char kTemplateCaption[] = "Quarnel";

// How a control follows the window's edges when the window grows: the list
// takes the extra room, the lines below it keep their distance to the bottom
// edge, the line count its corner.
enum class Anchor { TopLeft, TopWide, Fill, BottomWide, BottomRight };

// A control that is missing here falls into the default and keeps its place and size when the
// window grows, so a new field below the list needs a case of its own.
Anchor AnchorOf(int id) {
  switch (id) {
    case ControlId(StatusField::ColumnHeader): return Anchor::TopWide;
    case command::ListingList: return Anchor::Fill;
    case ControlId(StatusField::KindLine):
    case ControlId(StatusField::CrcLine):
    case ControlId(StatusField::FileName): return Anchor::BottomWide;
    case ControlId(StatusField::LineCount): return Anchor::BottomRight;
    default: return Anchor::TopLeft;  // the four buttons
  }
}

// Takes the template's place and adds the window's growth. With 50 extra in width and 40 in
// height, a BottomWide field at (10, 200), 300 by 20, becomes (10, 240), 350 by 20; a BottomRight
// one moves to (60, 240) and keeps its size. moveTop shifts the rectangle without changing its
// height, where setTop would shrink it.
QRect Anchored(const DialogRect& place, Anchor anchor, int extraWidth, int extraHeight) {
  QRect r(place.x, place.y, place.width, place.height);
  switch (anchor) {
    case Anchor::TopLeft: break;
    case Anchor::TopWide: r.setWidth(r.width() + extraWidth); break;
    case Anchor::Fill: r.setSize(r.size() + QSize(extraWidth, extraHeight)); break;
    case Anchor::BottomWide:
      r.moveTop(r.top() + extraHeight);
      r.setWidth(r.width() + extraWidth);
      break;
    case Anchor::BottomRight: r.translate(extraWidth, extraHeight); break;
  }
  return r;
}

struct DesktopKey {
  int id;
  const char* keys;  // portable key names, ";" between alternatives
};

// The desktop's keys for commands that have no item of their own in menu 200.
constexpr DesktopKey kDesktopKeys[] = {
    {command::Open, "Ctrl+O"},          {command::Save, "Ctrl+S"},
    {command::Print, "Ctrl+P"},         {command::Find, "Ctrl+F"},
    {command::FindNext, "F3"},          {command::FindPrevious, "Shift+F3"},
    {command::GoToAddress, "Ctrl+G"},   {command::Copy, "Ctrl+C"},
    {command::SelectAll, "Ctrl+A"},     {command::StartAddress, "Ctrl+Shift+G"},
    {command::GoBack, "Alt+Left"},      {command::GoForward, "Alt+Right"},
    {command::ZoomIn, "Ctrl++;Ctrl+="}, {command::ZoomOut, "Ctrl+-"},
    {command::ZoomReset, "Ctrl+0"},
};

// Menu 200's own items that get a key, shown beside their text.
constexpr DesktopKey kMenuKeys[] = {
    {command::Info, "F1"},
    {command::Quit, "Ctrl+Q"},
};

// A key as German desktops name it: "Strg+O", "Umschalt+F3".
QString GermanKeyName(const QKeySequence& key) {
  // The portable form has the same English key names under every system language, so the two
  // replacements below find what they look for.
  QString name = key.toString(QKeySequence::PortableText);
  name.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
  name.replace(QStringLiteral("Shift+"), QStringLiteral("Umschalt+"));
  return name;
}

// "Ctrl++;Ctrl+=" gives two sequences. The semicolon separates alternatives, so it cannot itself
// be a key in these tables. The first alternative becomes the action's main shortcut, the one
// ShownToolTip displays.
QList<QKeySequence> KeysOf(const char* keys) {
  QList<QKeySequence> sequences;
  for (const QString& key : QString::fromLatin1(keys).split(u';')) sequences << QKeySequence(key);
  return sequences;
}

// The desktop's installed icon, or else the build's own PNGs inside the program.
QIcon ProgramIcon() {
  // arg fills both places of %1, so 16 gives ":/icons/16x16/apps/quarnel.png". The size given with
  // each file lets Qt choose among them without loading the picture first.
  QIcon own;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    own.addFile(QStringLiteral(":/icons/%1x%1/apps/quarnel.png").arg(size), QSize(size, size));
  }
  return QIcon::fromTheme(QStringLiteral("quarnel"), own);
}

// The one local file of a drag, or nothing when it carries anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  // Dragged text, several files at once and addresses that are not local files all end as nothing,
  // so the drag is not accepted.
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

}  // namespace

QtWindow::QtWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinMaxButtonsHint) {
  setWindowTitle(QString::fromLatin1(kTemplateCaption));
  setWindowIcon(ProgramIcon());
  setFont(ViewerFont());
  // The menu is the desktop's own, in its own font; the template's font is for the controls.
  menuBar()->setFont(QApplication::font(menuBar()));
  actions_ = BuildMenuBar(*menuBar(), [this](int id) { OnMenuCommand(id); });
  BuildControls();
  AddDesktopActions();
  AddRecentMenu();
  lineAddress_ = new QLabel(this);
  statusBar()->addPermanentWidget(lineAddress_);
  setAcceptDrops(true);
  PlaceOnScreen(WindowPlacement{});
}

void QtWindow::BuildControls() {
  auto* client = new QWidget(this);
  client_ = client;
  client->setFont(ViewerFont());
  const DialogBaseUnits base = BaseUnitsOf(*client);
  const DialogRect size = ToPixels(kViewerSize, base);
  // The template's size is the smallest; the window grows from there.
  client->setMinimumSize(size.width, size.height);
  client->resize(size.width, size.height);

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

  findBar_ = new FindBar(client, [this](FindDirection direction) {
    RunDesktopCommand(direction == FindDirection::Forward ? command::FindNext : command::FindPrevious);
  });
  findBar_->installEventFilter(this);
  client->installEventFilter(this);
  setCentralWidget(client);
}

void QtWindow::LayOutControls() {
  const DialogBaseUnits base = BaseUnitsOf(*client_);
  const DialogRect size = ToPixels(kViewerSize, base);
  const int extraWidth = std::max(0, client_->width() - size.width);
  const int extraHeight = std::max(0, client_->height() - size.height);
  const int barHeight = findBar_->isVisible() ? findBar_->sizeHint().height() : 0;
  // A zoomed column header grows to its font's height; the list below it gives up that room.
  const int headerExtra = std::max(0, fields_.at(StatusField::ColumnHeader)->fontMetrics().height() -
                                          ToPixels(kViewerControls[0].place, base).height);
  for (const TemplateControl& control : kViewerControls) {
    QWidget* widget = control.kind == ControlKind::List            ? static_cast<QWidget*>(list_)
                      : control.kind == ControlKind::PictureButton ? static_cast<QWidget*>(buttons_.at(control.id))
                                                                   : fields_.at(static_cast<StatusField>(control.id));
    QRect place = Anchored(ToPixels(control.place, base), AnchorOf(control.id), extraWidth, extraHeight);
    if (control.id == ControlId(StatusField::ColumnHeader)) place.setHeight(place.height() + headerExtra);
    if (control.kind == ControlKind::List) {
      place.setTop(place.top() + headerExtra);
      // The find bar sits below the list, in room the list gives up while it is open.
      place.setHeight(place.height() - barHeight);
      findBar_->setGeometry(place.x(), place.bottom() + 1, place.width(), barHeight);
    }
    widget->setGeometry(place);
  }
}

void QtWindow::AddDesktopActions() {
  for (const DesktopKey& key : kDesktopKeys) {
    // These actions belong to the window and appear in no menu; addAction below is what makes
    // their keys work. The window context lets them work whichever control of the window has the
    // focus.
    auto* action = new QAction(this);
    action->setShortcuts(KeysOf(key.keys));
    action->setShortcutContext(Qt::WindowShortcut);
    const int id = key.id;
    connect(action, &QAction::triggered, this, [this, id] { RunDesktopCommand(id); });
    addAction(action);
    desktopActions_[id] = action;
  }
  // These keys trigger the menu's own actions and so take the same way as a click on the item,
  // through OnMenuCommand.
  for (const DesktopKey& key : kMenuKeys) actions_.at(key.id)->setShortcuts(KeysOf(key.keys));
}

void QtWindow::AddRecentMenu() {
  // Relies on the first entry of the menu bar being a drop-down, as the first row of kMenu200
  // makes it; a plain command there would have no menu to return.
  QMenu* file = menuBar()->actions().front()->menu();
  recentMenu_ = new QMenu(FromCp1252(kRecentMenuText), file);
  QAction* quit = actions_.at(command::Quit);
  // Both insertions go directly before Quit, so the order becomes recent files, separator, Quit,
  // below the separator the table already has there.
  file->insertMenu(quit, recentMenu_);
  file->insertSeparator(quit);
  // Tied to the outer menu, not to the recent menu itself, because the entry must already be
  // enabled or greyed when the outer menu appears.
  connect(file, &QMenu::aboutToShow, this, [this] { RefreshRecentMenu(); });
  RefreshRecentMenu();
}

// Rebuilds the whole submenu from the viewer's list; clear also deletes the old actions, which
// belong to the submenu, together with their connections.
void QtWindow::RefreshRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::string> paths = viewer_ != nullptr ? viewer_->Recent().Paths() : std::vector<std::string>{};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    QAction* action = recentMenu_->addAction(FromFileSystemText(RecentMenuItemText(i, paths[i])));
    // The number is only attached as data: the second path gets RecentFile1 + 1, but the click
    // below opens by the captured position i.
    action->setData(command::RecentFile1 + static_cast<int>(i));
    // Opened once the menu has closed, so that a message about a gone file does not hold it open.
    connect(action, &QAction::triggered, this, [this, i] {
      QMetaObject::invokeMethod(
          this,
          [this, i] {
            if (viewer_ != nullptr) viewer_->OpenRecentFile(i);
          },
          Qt::QueuedConnection);
    });
  }
  // An empty list leaves an entry that is greyed and cannot be opened, instead of an empty
  // submenu.
  recentMenu_->setEnabled(!paths.empty());
}

void QtWindow::RunDesktopCommand(int id) {
  if (viewer_ != nullptr) viewer_->OnCommand(id, 0, false);
}

void QtWindow::PlaceOnScreen(const WindowPlacement& placement) {
  SetZoom(placement.zoom);
  // Brings the layout up to date first, so that the smallest size below already counts the menu
  // bar and the client's minimum.
  layout()->activate();
  // Takes the larger value in each direction: 800 by 500 and 640 by 560 give 800 by 560.
  const QSize smallest = minimumSizeHint().expandedTo(minimumSize());
  const QScreen* screen = this->screen();
  const QRect free = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), smallest);
  const ScreenRect placed = PlaceWindow(placement.frame, {0, 0, smallest.width(), smallest.height()},
                                        {free.x(), free.y(), free.width(), free.height()});
  // The normal geometry is set before the window state, so a window that starts maximised has this
  // frame to return to.
  setGeometry(placed.x, placed.y, placed.width, placed.height);
  setWindowState(placement.maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

WindowPlacement QtWindow::Placement() const {
  // A maximised window reports the frame it would return to; its present geometry would make the
  // restored window as large as the screen.
  const QRect frame = isMaximized() ? normalGeometry() : geometry();
  WindowPlacement placement;
  // An invalid rectangle leaves the placement's default frame in force.
  if (frame.isValid()) placement.frame = ScreenRect{frame.x(), frame.y(), frame.width(), frame.height()};
  placement.maximised = isMaximized();
  placement.zoom = zoom_;
  return placement;
}

void QtWindow::ShowTitle() {
  if (viewer_ != nullptr) setWindowTitle(FromFileSystemText(WindowTitle(viewer_->State().File)));
}

QWidget* QtWindow::MakeField(const TemplateControl& control, QWidget& client) {
  auto* label = new QLabel(QStringLiteral(" "), &client);
  // File names are shown in these labels; without the plain format Qt could take a name containing
  // tags for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  if (control.kind == ControlKind::BorderedLabel) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  // Registers the label under its field, which is how SetStatusText and LayOutControls find it.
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
  button->installEventFilter(this);  // its tooltip names its key too
  buttons_[id] = button;
  return button;
}

QWidget* QtWindow::MakeList(QWidget& client) {
  list_ = new QListView(&client);
  list_->setModel(&model_);
  list_->setUniformItemSizes(true);  // rows are laid out from the first one, not measured one by one
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A line wider than the list is scrolled to, not cut at the edge.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setItemDelegate(new WidestRowDelegate(model_, list_));
  list_->setTextElideMode(Qt::ElideNone);
  list_->setWordWrap(false);
  // Shift and Ctrl clicks and Shift+arrows select several lines; the current one stays the shell's selected line.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setFrameStyle(QFrame::Box | QFrame::Plain);
  list_->viewport()->installEventFilter(this);
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (!showingListing_ && viewer_ != nullptr) viewer_->OnListSelectionChanged(current.row());
  });
  // A double click or Enter follows the address the line names, or opens a recording's file.
  connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    if (viewer_ != nullptr) viewer_->OnListActivated(index.row());
  });
  return list_;
}

void QtWindow::SetListColours(std::int32_t text, std::int32_t background) {
  QPalette palette = list_->palette();
  // All three groups get the same colours, so the list does not change its look when the window
  // loses the focus.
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
  // The last argument is true for the buttons alone; menu items and keys pass false for the same
  // numbers.
  if (viewer_ != nullptr) viewer_->OnCommand(id, 0, true);
}

QWidget* QtWindow::OwnerWidget(MessageOwner owner) {
  switch (owner) {
    case MessageOwner::None: return nullptr;
    case MessageOwner::MainWindow: return this;
    // Falls back to the main window when no address box is open, since addressDialog_ is set just
    // while RunAddressBox runs.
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
  // A box with a single button has one answer, however it was closed, so Escape counts as Ok too.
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
  ShowTitle();
}

void QtWindow::EnableMenuItem(int id, bool enabled) {
  const auto found = actions_.find(id);
  if (found != actions_.end()) found->second->setEnabled(enabled);
}

void QtWindow::CheckMenuItem(int id, bool checked) {
  const auto found = actions_.find(id);
  if (found == actions_.end()) return;
  // Qt ignores setChecked on an action that is not checkable, so this has to come first.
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
    // The view's address box has a key of its own, named beside it; Ctrl+G goes to an address.
    if (viewer_ != nullptr && item.id == AddressBoxCommand(viewer_->State())) {
      action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+G")));
      action->setToolTip(QStringLiteral(u"Anfangsadresse (Strg+Umschalt+G); Strg+G geht zu einer Adresse"));
    }
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
  // At the pointer, as the desktop's own menus open.
  const QAction* chosen = popup.exec(QPoint(at.x, at.y));
  if (chosen == nullptr || viewer_ == nullptr) return;
  // The shell hears of the choice only once this call has returned.
  const int id = chosen->data().toInt();
  QMetaObject::invokeMethod(
      this, [this, id] { viewer_->OnCommand(id, 0, false); }, Qt::QueuedConnection);
}

std::int32_t QtWindow::RunAddressBox(AddressBox& box) {
  AddressDialog dialog(box, this);
  // Points to a dialog on the stack, so it is valid only during the call below and is reset before
  // the dialog goes. Meanwhile OwnerWidget can put messages in front of the address box.
  addressDialog_ = &dialog;
  const std::int32_t result = RunAddressDialog(dialog, box);
  addressDialog_ = nullptr;
  return result;
}

std::optional<std::string> QtWindow::AskText(const TextQuestion& question) {
  QInputDialog dialog(this, SmallDialogFlags());
  dialog.setWindowTitle(FromCp1252(question.caption));
  dialog.setLabelText(FromCp1252(question.prompt));
  dialog.setTextValue(FromCp1252(question.preset));
  dialog.setInputMode(QInputDialog::TextInput);
  // The box sizes itself to its field: a field as wide as the caption needs keeps the caption whole.
  if (auto* field = dialog.findChild<QLineEdit*>()) field->setMinimumWidth(CaptionWidth(dialog.windowTitle()));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A text with a character no listing line can hold is not taken.
  return ToCp1252(dialog.textValue());
}

void QtWindow::SelectListingLine(int index) {
  if (index < 0 || index >= model_.rowCount()) return;
  const QModelIndex row = model_.index(index);
  list_->setCurrentIndex(row);
  list_->scrollTo(row, QAbstractItemView::PositionAtCenter);
}

void QtWindow::ShowLineAddress(std::string_view text) { lineAddress_->setText(FromCp1252(text)); }

void QtWindow::EndDialog() {
  // Set before close, since closeEvent accepts the event on the strength of this flag.
  ended_ = true;
  if (onEnded_) onEnded_();
  // When the viewer ends the dialog from within OnClose, closeEvent is still running and will
  // accept its own event; a second close is needed only for the other ways out, such as the Quit
  // command.
  if (!inCloseRequest_) close();
}

// DesktopWindowPort API

void QtWindow::OpenFindBar() { findBar_->Open(); }

FindBarEntry QtWindow::ReadFindBar() {
  FindBarEntry entry;
  entry.shown = findBar_->isVisible();
  const std::optional<std::string> text = ToCp1252(findBar_->Field().text());
  entry.textFits = text.has_value();
  entry.text = text.value_or(std::string());
  entry.matchCase = findBar_->MatchCase().isChecked();
  entry.hex = findBar_->Hex().isChecked();
  return entry;
}

void QtWindow::SetFindNote(std::string_view note) { findBar_->SetNote(note); }

std::vector<int> QtWindow::SelectedRows() {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) rows.push_back(index.row());
  return rows;
}

void QtWindow::SelectAllRows() { list_->selectAll(); }

void QtWindow::PutOnClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtWindow::SetZoom(int pointSize) {
  zoom_ = pointSize;
  QFont font = ViewerFont();
  font.setPointSize(pointSize);
  list_->setFont(font);
  // The column header names the list's columns, so it keeps their width.
  fields_.at(StatusField::ColumnHeader)->setFont(font);
  LayOutControls();
}

void QtWindow::RedrawListing(const Listing& listing) {
  const int vertical = list_->verticalScrollBar()->value();
  const int horizontal = list_->horizontalScrollBar()->value();
  const std::vector<int> rows = SelectedRows();
  showingListing_ = true;
  model_.Show(listing);
  list_->doItemsLayout();  // the scroll bars' ranges for the new rows, before their values go back
  QItemSelection kept;
  for (const int row : rows) {
    if (row < model_.rowCount()) kept.select(model_.index(row), model_.index(row));
  }
  const int selected = listing.SelectedLine();
  if (selected >= 0 && selected < model_.rowCount()) {
    list_->selectionModel()->setCurrentIndex(model_.index(selected), QItemSelectionModel::NoUpdate);
  }
  list_->selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
  list_->verticalScrollBar()->setValue(vertical);
  list_->horizontalScrollBar()->setValue(horizontal);
  showingListing_ = false;
  ShowTitle();
}

// Events

void QtWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close request does what "B&eenden" does.
  if (!ended_ && viewer_ != nullptr && !inCloseRequest_) {
    inCloseRequest_ = true;
    // The viewer may call EndDialog in here, which sets ended_. If it does not, the event is
    // ignored below and the window stays open.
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
  // A drag not accepted here brings no dropEvent for this window.
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void QtWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DroppedFile(event->mimeData());
  if (!file || viewer_ == nullptr) return;
  event->acceptProposedAction();
  // Opened once the drop has finished, so that its message boxes do not hold up the drag's source.
  const std::string path = ToFileSystemPath(*file);
  // The path was copied out of the event above, as the event and its data no longer exist when the
  // queued call runs.
  QMetaObject::invokeMethod(
      this, [this, path] { viewer_->OpenDroppedFile(path); }, Qt::QueuedConnection);
}

// Looks for the button's key first among the desktop actions, then in the menu. Open finds Ctrl+O
// in the first and gets " (Strg+O)" added; Quit has no desktop action and finds Ctrl+Q at its menu
// item. Without a key the plain tooltip is returned.
QString QtWindow::ShownToolTip(int buttonId) const {
  const QPushButton* button = buttons_.at(buttonId);
  const auto desktop = desktopActions_.find(buttonId);
  const QAction* action = desktop != desktopActions_.end() ? desktop->second : nullptr;
  if (action == nullptr && actions_.count(buttonId) != 0) action = actions_.at(buttonId);
  if (action == nullptr || action->shortcut().isEmpty()) return button->toolTip();
  return button->toolTip() + QStringLiteral(" (") + GermanKeyName(action->shortcut()) + u')';
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The tooltip texts stay the template's own; the bubble adds the desktop's key for the button.
    for (const auto& [id, button] : buttons_) {
      if (watched != button) continue;
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownToolTip(id), button);
      return true;
    }
  }
  if ((watched == client_ && event->type() == QEvent::Resize) ||
      (watched == findBar_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))) {
    LayOutControls();
    if (watched == findBar_ && event->type() == QEvent::Hide && list_ != nullptr) list_->setFocus();
  }
  if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::Wheel &&
      (static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier) != 0) {
    const int turn = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (turn != 0) RunDesktopCommand(turn > 0 ? command::ZoomIn : command::ZoomOut);
    return true;
  }
  if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::MouseButtonPress &&
      viewer_ != nullptr && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    viewer_->OnListRightButtonDown();
    // The right button leaves the selection as it is, as the list box does; the list takes the focus all the same.
    list_->setFocus(Qt::MouseFocusReason);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);  // the list goes on as usual
}

}  // namespace quarnel::qt
