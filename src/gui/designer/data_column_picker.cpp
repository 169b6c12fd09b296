// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/data_column_picker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace zorv::gui {

namespace {
// Data role on a field row that holds its index into fields_. Table rows have no such data, which
// is how AddCurrent and UpdateButtons tell a field from a table heading.
constexpr int kFieldRole = Qt::UserRole + 1;
}

// Check boxes exist only when check_text is non-empty. Each control only reports a request through
// the On* handlers, which may be unset. The picker never changes its lists itself; the owner
// answers by calling SetChosen.
TDataColumnPicker::TDataColumnPicker(const QString& chosen_title, const QString& check_text,
                                     QWidget* parent)
    : QWidget(parent), checkable_(!check_text.isEmpty()) {
  available_ = new QTreeWidget(this);
  available_->setObjectName(QStringLiteral("Available"));
  available_->setHeaderLabel(tr("Available fields"));
  available_->setRootIsDecorated(true);
  available_->setUniformRowHeights(true);
  chosen_ = new QListWidget(this);
  add_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), tr("Add"), this);
  add_->setObjectName(QStringLiteral("AddColumn"));
  remove_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), tr("Remove"), this);
  up_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), tr("Up"), this);
  down_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), tr("Down"), this);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {add_, remove_, up_, down_}) buttons->addWidget(b);
  buttons->addStretch();

  auto* right = new QVBoxLayout;
  auto* title = new QLabel(chosen_title, this);
  title->setStyleSheet(QStringLiteral("font-weight: bold"));
  right->addWidget(title);
  right->addWidget(chosen_);
  if (checkable_) {
    auto* hint = new QLabel(tr("Tick a column for %1.").arg(check_text), this);
    hint->setStyleSheet(QStringLiteral("color: #666"));
    right->addWidget(hint);
  }

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(available_, 1);
  layout->addLayout(buttons);
  layout->addLayout(right, 1);

  connect(add_, &QPushButton::clicked, this, [this] { AddCurrent(); });
  connect(available_, &QTreeWidget::itemDoubleClicked, this, [this] { AddCurrent(); });
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (chosen_->currentRow() >= 0 && OnRemove) OnRemove(chosen_->currentRow());
  });
  // Qt::WidgetShortcut makes Delete act only while the chosen list has focus, and Return only
  // while the available tree has it, so the keys do nothing elsewhere in the window.
  auto* remove_key =
      new QShortcut(QKeySequence::Delete, chosen_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(remove_key, &QShortcut::activated, this, [this] {
    if (chosen_->currentRow() >= 0 && OnRemove) OnRemove(chosen_->currentRow());
  });
  auto* add_key =
      new QShortcut(QKeySequence(Qt::Key_Return), available_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(add_key, &QShortcut::activated, this, [this] { AddCurrent(); });
  connect(chosen_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (OnRemove) OnRemove(chosen_->row(item));
  });
  // Up and Down are passed on only when the neighbour exists, so OnMove never gets a move past
  // either end.
  connect(up_, &QPushButton::clicked, this, [this] {
    if (chosen_->currentRow() > 0 && OnMove) OnMove(chosen_->currentRow(), -1);
  });
  connect(down_, &QPushButton::clicked, this, [this] {
    const int row = chosen_->currentRow();
    if (row >= 0 && row + 1 < chosen_->count() && OnMove) OnMove(row, +1);
  });
  // Setting check states in SetChosen also emits itemChanged; filling_ keeps those from being
  // reported as user checks.
  connect(chosen_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!filling_ && checkable_ && OnCheck) {
      OnCheck(chosen_->row(item), item->checkState() == Qt::Checked);
    }
  });
  connect(available_, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  connect(chosen_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  UpdateButtons();
}

// Table rows are enabled but not selectable. Each field row stores its position in fields_, and
// fields_ is rebuilt in the same order, so the stored indexes stay valid until the next call.
void TDataColumnPicker::SetAvailable(const std::vector<TPickableTable>& tables) {
  available_->clear();
  fields_.clear();
  for (const TPickableTable& t : tables) {
    auto* table = new QTreeWidgetItem(available_, {t.Text});
    table->setFlags(Qt::ItemIsEnabled);
    table->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (const TPickableField& f : t.Fields) {
      auto* field = new QTreeWidgetItem(table, {f.Text});
      field->setData(0, kFieldRole, static_cast<int>(fields_.size()));
      fields_.push_back(f);
    }
    table->setExpanded(true);
  }
  UpdateButtons();
}

// Keeps the current row across the refill, clamped into the new list. Row 3 in a list that now has
// 2 items becomes row 1, and no current row (-1) becomes row 0. An empty list is left with no
// current row.
void TDataColumnPicker::SetChosen(const std::vector<TPickedColumn>& columns) {
  const int row = chosen_->currentRow();
  filling_ = true;
  chosen_->clear();
  for (const TPickedColumn& c : columns) {
    auto* item = new QListWidgetItem(c.Text, chosen_);
    if (checkable_) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(c.Checked ? Qt::Checked : Qt::Unchecked);
    }
  }
  filling_ = false;
  if (chosen_->count() > 0)
    chosen_->setCurrentRow(std::min(std::max(row, 0), chosen_->count() - 1));
  UpdateButtons();
}

// OnAdd is called only for a field row and only when the handler is set; a table heading or no
// selection does nothing.
void TDataColumnPicker::AddCurrent() {
  QTreeWidgetItem* item = available_->currentItem();
  if (item == nullptr || !item->data(0, kFieldRole).isValid() || !OnAdd) return;
  OnAdd(fields_[static_cast<size_t>(item->data(0, kFieldRole).toInt())]);
}

void TDataColumnPicker::UpdateButtons() {
  QTreeWidgetItem* item = available_->currentItem();
  add_->setEnabled(item != nullptr && item->data(0, kFieldRole).isValid());
  const int row = chosen_->currentRow();
  remove_->setEnabled(row >= 0);
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < chosen_->count());
}

}  // namespace zorv::gui
