#include "qt/listing_model.h"

#include <limits>

#include "qt/text_edge.h"

namespace quarnel::qt {

void ListingModel::Show(const Listing& listing) {
  beginResetModel();
  listing_ = &listing;
  // A view can hold only int-many rows; a Listing never comes near that.
  const std::size_t count = listing.LineCount();
  const auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
  rows_ = static_cast<int>(count < most ? count : most);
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
  return ExpandTabs(FromCp1252(LineBytes(index.row())));
}

}  // namespace quarnel::qt
