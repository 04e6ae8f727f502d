#pragma once
// The few widget kinds of the main window that Qt does not offer as they are.

#include <QComboBox>
#include <QLabel>
#include <QListView>

// A label that sizes itself to its text whenever the text is set through it.
class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Hides QLabel::setText so that every caption change resizes the label.
  void setText(const QString& text);
};

// A drop-down list that cannot be edited. A key typed into it opens the list and
// moves within it, so the selection changes only when the user picks an entry.
class DeviceBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The station list: single selection, a fixed row height. chosen is raised by a mouse
// click on a row and by a change of the selection from the keyboard, never by a
// selection made in code.
class StationListView : public QListView {
  Q_OBJECT

 public:
  StationListView(int rowHeight, QWidget* parent);

  // The selected row, -1 when nothing is selected.
  int selectedRow() const;
  // Selects the row and scrolls it into view; -1 clears the selection.
  void selectRow(int row);
  int rowCount() const;

 signals:
  void chosen();
  // Enter or Return: play the selected station, whatever plays now.
  void playRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The largest point size, from the font's own down, at which text fits into width.
QFont FontThatFits(const QFont& font, const QString& text, int width);
