#pragma once
// Finding in the station list: a proxy over the list (any QAbstractItemModel of one
// column, the StationListModel in the window) that keeps the rows whose name contains
// the filter text, at any position, in any case, accents ignored (see SearchKey).
//
// With 100,000 stations a key press answers at once: every name's key is made once,
// when the first text is set, and kept in one buffer; a text that extends the last one
// searches only the rows that matched it.
//
// With no text every row passes and the source's signals are passed on as they come
// (rows inserted, removed, moved, data changed), so a view keeps its selection while
// the list is edited; while a text is set, an edit of the list resets the proxy.
//
// Lives on the UI thread.

#include <QAbstractProxyModel>

#include <vector>

namespace stations {

class StationFilterModel : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit StationFilterModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;

  // The text typed; empty shows every row.
  void setFilterText(const QString& text);
  QString filterText() const { return text_; }
  // The source row shown at row, or -1.
  int sourceRow(int row) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  // A view's internal drag and drop, passed on to the list while no text is set; a
  // filtered list shows rows apart from their neighbours, so nothing moves in it.
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                int destinationChild) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool passesAll() const { return needle_.isEmpty(); }
  int sourceCount() const;
  void buildKeys();
  bool matches(int sourceRow) const;
  void filterAll();
  void connectSource();
  // A change of the source rows: passed on while every row passes, else a reset.
  void sourceChangeBegins();
  void sourceChangeEnds();

  QString text_;
  QString needle_;  // SearchKey of text_
  // The keys of every source row, one after the other in keyText_: row i's key starts
  // at keyStart_[i] and ends where row i + 1's starts. Empty until a text is first set
  // and again after the source changes.
  QString keyText_;
  std::vector<int> keyStart_;
  // The source rows shown, ascending; unused while every row passes.
  std::vector<int> rows_;
  bool resetting_ = false;
};

}  // namespace stations
