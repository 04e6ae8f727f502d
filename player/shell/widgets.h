#pragma once
// The few widget kinds of the main window that Qt does not offer as they are.

#include <QComboBox>
#include <QLabel>
#include <QListView>

namespace stations {
class StationFilterModel;
}

// A label that sizes itself to its text whenever the text is set through it.
class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Hides QLabel::setText so that every caption change resizes the label.
  void setText(const QString& text);
};

// A drop-down list that cannot be edited. A key typed into it opens the list and
// moves within it, so the selection changes only when the user picks an entry; a
// letter is its own there, not the window's key (M mutes elsewhere).
class DeviceBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The station list: single selection, a fixed row height. The keys only move the
// selection; a click and a double click on a row are said as such (the second click of
// a double click is no click of its own), never a selection made in code.
//
// It shows the stations through a filter: typing while it has focus narrows it to the
// stations whose name holds what was typed (Backspace takes a letter back, Esc clears
// it). Rows in and out of it are the station list's own rows, whatever the filter shows.
class StationListView : public QListView {
  Q_OBJECT

 public:
  StationListView(int rowHeight, QWidget* parent);

  // Shows list through filter, which the view takes as its model.
  void setStations(QAbstractItemModel* list, stations::StationFilterModel* filter);

  // The station list's row of the selected station, -1 when nothing is selected.
  int selectedRow() const;
  // Selects the station list's row, when the filter shows it, and scrolls it into
  // view; -1 (or a row the filter hides) clears the selection.
  void selectRow(int row);
  // The rows of the station list.
  int rowCount() const;

  const QString& filterText() const { return filterText_; }
  void setFilterText(const QString& text);

 signals:
  // The station list's row clicked, or double-clicked, with the left button.
  void stationClicked(int row);
  void stationDoubleClicked(int row);
  // Enter or Return: play the selected station, whatever plays now.
  void playRequested();
  void filterTextChanged(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Typed text goes to the filter; true when the key was taken.
  bool takeFilterKey(const QKeyEvent& event);
  // The key types text the filter takes.
  bool isFilterText(const QKeyEvent& event) const;

  QAbstractItemModel* list_ = nullptr;
  stations::StationFilterModel* filter_ = nullptr;
  QString filterText_;
  // The station selected when the filter last changed; -1 for none.
  int remembered_ = -1;
  // A double click was said: the click its release reports is part of it.
  bool inDoubleClick_ = false;
};

// The largest point size, from the font's own down, at which text fits into width.
QFont FontThatFits(const QFont& font, const QString& text, int width);
