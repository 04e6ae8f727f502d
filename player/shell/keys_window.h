#pragma once
// "Keys": every key of the window and what it does, in a table a screen reader reads
// row by row. It opens over the main window and belongs to it.
//
// UI thread only.

#include <QDialog>
#include <QString>

#include <vector>

class QTreeWidget;

struct KeyRow {
  QString keys;
  QString command;
};

class KeysWindow : public QDialog {
  Q_OBJECT

 public:
  explicit KeysWindow(QWidget* parent);

  // Shows these rows, in this order, in place of what it showed.
  void setRows(const std::vector<KeyRow>& rows);

 private:
  QTreeWidget* table_;  // child of this window
};
