/*
 * Shows a dialog with a two-column table of keys and their commands, which the caller supplies
 * through setRows().
 */
#include "player/shell/keys_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 480;

}  // namespace

KeysWindow::KeysWindow(QWidget* parent) : QDialog(parent), table_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("keysWindow"));
  setWindowTitle(tr("Keys"));
  table_->setObjectName(QStringLiteral("keysTable"));
  table_->setColumnCount(2);
  table_->setHeaderLabels({tr("Key"), tr("Command")});
  table_->setRootIsDecorated(false);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->setAccessibleName(tr("Keys"));
  table_->setAccessibleDescription(tr("Every key of the window and what it does"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so pressing it emits rejected and not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(kWidth, kHeight);
}

// Replaces the whole table, so it can be called again with a new list; clear() deletes the old
// items.
void KeysWindow::setRows(const std::vector<KeyRow>& rows) {
  table_->clear();
  for (const KeyRow& row : rows) new QTreeWidgetItem(table_, {row.keys, row.command});  // owned by the table
  // Makes the first row current, so the arrow keys and a screen reader have a place to start; an
  // empty list has no such row.
  if (table_->topLevelItemCount() > 0) table_->setCurrentItem(table_->topLevelItem(0));
}
