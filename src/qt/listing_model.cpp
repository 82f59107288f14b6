#include "qt/listing_model.h"

#include <algorithm>
#include <limits>

#include "qt/text_edge.h"
#include "shell/shown_row.h"

namespace quarnel::qt {
namespace {

// Columns a line takes in the list: one per byte, a tab up to the next stop.
std::size_t ShownWidth(std::string_view bytes) {
  if (bytes.find('\t') == std::string_view::npos) return bytes.size();
  std::size_t columns = 0;
  for (const char c : bytes) columns = c == '\t' ? (columns / kTabStopColumns + 1) * kTabStopColumns : columns + 1;
  return columns;
}

}  // namespace

void ListingModel::Show(const Listing& listing) {
  beginResetModel();
  listing_ = &listing;
  // A view can hold only int-many rows; a Listing never comes near that.
  const std::size_t count = listing.LineCount();
  const auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
  rows_ = static_cast<int>(count < most ? count : most);
  widestRow_ = 0;
  std::size_t widest = 0;
  for (int row = 0; row < rows_; ++row) {
    const std::size_t width = ShownWidth(listing.LineAt(static_cast<std::size_t>(row)));
    if (width > widest) widest = width, widestRow_ = row;
  }
  endResetModel();
}

std::string_view ListingModel::LineBytes(int row) const {
  if (listing_ == nullptr || row < 0 || row >= rows_) return {};
  // LineAt answers an index past the end with an empty line, so a Listing
  // emptied behind the model's back reads safely until the next Show.
  return listing_->LineAt(static_cast<std::size_t>(row));
}

int ListingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return ExpandTabs(QString::fromStdString(ShownRowUtf8(LineBytes(index.row()))));
}

QSize WidestRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const int widest = model_.WidestRow();
  if (index.row() != widest && widest < model_.rowCount()) {
    size.setWidth(std::max(size.width(), QStyledItemDelegate::sizeHint(option, model_.index(widest)).width()));
  }
  return size;
}

}  // namespace quarnel::qt
