// The list model over the Listing: rows are handed to the view on demand and
// converted only then, so a view of 30,000 lines costs no more to show than
// the rows on screen.
#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include "core/listing.h"

namespace quarnel::qt {

class ListingModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // The Listing was rebuilt or emptied. The model keeps a pointer to it; the
  // Listing lives in the one ViewState, which outlives the window.
  void Show(const Listing& listing);
  // The bytes of a row, as the shell knows them; empty past the end.
  std::string_view LineBytes(int row) const;
  // The row that shows widest (tabs expanded), found once per Show; 0 for an empty model.
  int WidestRow() const { return widestRow_; }

  // QAbstractListModel API
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const Listing* listing_ = nullptr;
  int rows_ = 0;
  int widestRow_ = 0;
};

// With uniform row sizes the view measures only the first row; this delegate
// gives that row the widest row's width, so that the horizontal scroll bar
// reaches the end of every line.
class WidestRowDelegate final : public QStyledItemDelegate {
 public:
  WidestRowDelegate(const ListingModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  // QStyledItemDelegate API
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const ListingModel& model_;
};

}  // namespace quarnel::qt
