// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/cross_tab_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/exception.h"
#include "gui/qt_text.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/dataview/data_pipeline.h"

namespace zorv::gui {

namespace {

// Builds the text a dimension shows in its list and in the preview. It uses the caption, or the
// source when the caption is empty. Unless the grouping is dgNone, it adds the date grouping in
// parentheses: its entry in DateGroupingNames(), looked up by the enum's integer value, with the
// first two characters dropped.
QString DimensionText(const TppCrossTabDimension& d) {
  QString text = FromPlatform(d.Caption().empty() ? d.Source() : d.Caption());
  if (d.DateGrouping() != TppDateGrouping::dgNone) {
    text += QStringLiteral(" (%1)").arg(QString::fromStdString(
        DateGroupingNames()[static_cast<size_t>(d.DateGrouping())].substr(2)));
  }
  return text;
}

}  // namespace

// Every edit goes to copy_, which is built with no owner and filled by Assign, so the crosstab
// passed in is left as it was and Result() hands out the copy. Widgets are made first, then laid
// out, then wired, and only at the end filled from the copy. All handlers therefore exist when the
// first fill runs, and loading_ keeps that fill from writing back.
TCrossTabEditor::TCrossTabEditor(const TppCrossTab& crosstab, QWidget* parent)
    : QDialog(parent), copy_(std::make_unique<TppCrossTab>(nullptr)) {
  copy_->Assign(crosstab);
  setObjectName(QStringLiteral("CrossTabEditor"));
  setWindowTitle(tr("Crosstab %1").arg(FromPlatform(crosstab.Name())));

  auto list = [this](const char* name, const QString& accessible) {
    auto* l = new QListWidget(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(accessible);
    l->setMaximumHeight(90);
    return l;
  };
  auto button = [this](const char* name, const QString& caption, const QString& accessible) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessible);
    return b;
  };
  rows_ = list("RowDimensions", tr("Row dimensions"));
  columns_ = list("ColumnDimensions", tr("Column dimensions"));
  values_ = list("Values", tr("Values"));
  add_row_ = button("AddRow", tr("Add &row"), tr("Add a row dimension"));
  add_column_ = button("AddColumn", tr("Add &column"), tr("Add a column dimension"));
  add_value_ = button("AddValue", tr("Add v&alue"), tr("Add a value"));
  remove_ = button("Remove", tr("Re&move"), tr("Remove the chosen dimension or value"));
  up_ = button("MoveUp", tr("&Up"), tr("Move the chosen dimension earlier"));
  down_ = button("MoveDown", tr("Do&wn"), tr("Move the chosen dimension later"));

  field_ = new QComboBox(this);
  field_->setObjectName(QStringLiteral("DataField"));
  field_->setAccessibleName(tr("Field"));
  field_->setEditable(true);
  // The field combo offers the pipeline's field names in order. With no pipeline it stays empty
  // but editable, so a field name can still be typed.
  if (TppDataPipeline* pipeline = copy_->DataPipeline()) {
    for (int i = 0; i < pipeline->FieldCount(); ++i) {
      field_->addItem(FromPlatform(pipeline->FieldName(i)));
    }
  }
  // An expression over the row, read instead of the field when given.
  expression_ = new QLineEdit(this);
  expression_->setObjectName(QStringLiteral("Expression"));
  expression_->setAccessibleName(tr("Expression"));
  expression_->setPlaceholderText(tr("instead of the field, e.g. qty * price"));
  caption_ = new QLineEdit(this);
  caption_->setObjectName(QStringLiteral("Caption"));
  caption_->setAccessibleName(tr("Caption"));
  grouping_ = new QComboBox(this);
  grouping_->setObjectName(QStringLiteral("DateGrouping"));
  grouping_->setAccessibleName(tr("Date grouping"));
  // These entries must follow the order of TppDateGrouping, because ShowItem and StoreItem convert
  // between combo index and enum with a plain cast. The same holds for sort_ with TppCrossTabSort
  // and for calc_ with TppCrossTabCalc.
  for (const QString& g : {tr("None"), tr("Year"), tr("Quarter"), tr("Month"), tr("Day")}) {
    grouping_->addItem(g);
  }
  sort_ = new QComboBox(this);
  sort_->setObjectName(QStringLiteral("SortOrder"));
  sort_->setAccessibleName(tr("Order"));
  for (const QString& s :
       {tr("Ascending"), tr("Descending"), tr("By value, ascending"), tr("By value, descending")}) {
    sort_->addItem(s);
  }
  calc_ = new QComboBox(this);
  calc_->setObjectName(QStringLiteral("Calc"));
  calc_->setAccessibleName(tr("Calculation"));
  for (const QString& c : {tr("Sum"), tr("Count"), tr("Average"), tr("Minimum"), tr("Maximum"),
                           tr("Distinct count")}) {
    calc_->addItem(c);
  }
  format_ = new QLineEdit(this);
  format_->setObjectName(QStringLiteral("DisplayFormat"));
  format_->setAccessibleName(tr("Display format"));
  auto check = [this](const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
  };
  row_totals_ = check("ShowRowTotals", tr("Row &totals"));
  column_totals_ = check("ShowColumnTotals", tr("Colum&n totals"));
  grand_total_ = check("ShowGrandTotal", tr("&Grand total"));
  total_caption_ = new QLineEdit(this);
  total_caption_->setObjectName(QStringLiteral("TotalCaption"));
  total_caption_->setAccessibleName(tr("Caption of the totals"));
  preview_ = new QTableWidget(this);
  preview_->setObjectName(QStringLiteral("CrossTabPreview"));
  preview_->setAccessibleName(tr("Crosstab preview"));
  preview_->horizontalHeader()->hide();
  preview_->verticalHeader()->hide();
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->setMinimumWidth(320);

  auto* lists = new QGridLayout;
  lists->addWidget(rows_, 0, 0);
  lists->addWidget(columns_, 0, 1);
  lists->addWidget(values_, 0, 2);
  lists->addWidget(add_row_, 1, 0);
  lists->addWidget(add_column_, 1, 1);
  lists->addWidget(add_value_, 1, 2);
  auto* moves = new QHBoxLayout;
  moves->addWidget(remove_);
  moves->addWidget(up_);
  moves->addWidget(down_);
  auto* item_form = new QFormLayout;
  item_form->addRow(tr("&Field:"), field_);
  item_form->addRow(tr("E&xpression:"), expression_);
  item_form->addRow(tr("Ca&ption:"), caption_);
  item_form->addRow(tr("&Date grouping:"), grouping_);
  item_form->addRow(tr("&Order:"), sort_);
  item_form->addRow(tr("Ca&lculation:"), calc_);
  item_form->addRow(tr("Display &format:"), format_);
  auto* totals = new QHBoxLayout;
  totals->addWidget(row_totals_);
  totals->addWidget(column_totals_);
  totals->addWidget(grand_total_);
  auto* totals_form = new QFormLayout;
  totals_form->addRow(tr("Total capt&ion:"), total_caption_);
  auto* settings = new QVBoxLayout;
  settings->addLayout(lists);
  settings->addLayout(moves);
  settings->addLayout(item_form);
  settings->addLayout(totals);
  settings->addLayout(totals_form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addLayout(settings, 1);
  top->addWidget(preview_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  // A list claims the item editors only when one of its real rows becomes current. The -1 rows
  // that Pick causes, and any change made while loading_ is set, are ignored so they cannot switch
  // target_.
  connect(rows_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!loading_ && r >= 0) Pick(TTarget::Row);
  });
  connect(columns_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!loading_ && r >= 0) Pick(TTarget::Column);
  });
  connect(values_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!loading_ && r >= 0) Pick(TTarget::Value);
  });
  // A new dimension starts on the first field the combo lists. FillLists rebuilds every list, and
  // selecting the new last row goes through the handler above, so Pick makes it the edited item.
  // Values are added the same way, with a sum as their calculation.
  connect(add_row_, &QPushButton::clicked, this, [this] {
    copy_->AddRowDimension(ToPlatform(field_->itemText(0)));
    FillLists();
    rows_->setCurrentRow(rows_->count() - 1);
    Redraw();
  });
  connect(add_column_, &QPushButton::clicked, this, [this] {
    copy_->AddColumnDimension(ToPlatform(field_->itemText(0)));
    FillLists();
    columns_->setCurrentRow(columns_->count() - 1);
    Redraw();
  });
  connect(add_value_, &QPushButton::clicked, this, [this] {
    copy_->AddValue(ToPlatform(field_->itemText(0)), TppCrossTabCalc::vcSum);
    FillLists();
    values_->setCurrentRow(values_->count() - 1);
    Redraw();
  });
  // Deletes the current item of the list that target_ names, then sets target_ to None so ShowItem
  // disables the item editors until the user picks again.
  connect(remove_, &QPushButton::clicked, this, [this] {
    switch (target_) {
      case TTarget::Row:
        if (rows_->currentRow() >= 0) copy_->DeleteRowDimension(rows_->currentRow());
        break;
      case TTarget::Column:
        if (columns_->currentRow() >= 0) copy_->DeleteColumnDimension(columns_->currentRow());
        break;
      case TTarget::Value:
        if (values_->currentRow() >= 0) copy_->DeleteValue(values_->currentRow());
        break;
      case TTarget::None:
        break;
    }
    target_ = TTarget::None;
    FillLists();
    ShowItem();
    Redraw();
  });
  // Only dimensions move; ShowItem disables the move buttons while a value is picked. After the
  // lists are rebuilt the selection follows the moved item, clamped to the list: moving row 0 up
  // asks for row -1 and selects row 0.
  auto move = [this](int by) {
    if (target_ == TTarget::Row && rows_->currentRow() >= 0) {
      const int at = rows_->currentRow();
      copy_->MoveRowDimension(at, by);
      FillLists();
      rows_->setCurrentRow(std::clamp(at + by, 0, rows_->count() - 1));
    } else if (target_ == TTarget::Column && columns_->currentRow() >= 0) {
      const int at = columns_->currentRow();
      copy_->MoveColumnDimension(at, by);
      FillLists();
      columns_->setCurrentRow(std::clamp(at + by, 0, columns_->count() - 1));
    }
    Redraw();
  };
  connect(up_, &QPushButton::clicked, this, [move] { move(-1); });
  connect(down_, &QPushButton::clicked, this, [move] { move(1); });
  // Each change to a shared item widget writes the whole item back through StoreItem. ShowItem
  // fills these widgets with loading_ set, so its filling does not write back.
  auto item_changed = [this] {
    if (!loading_) StoreItem();
  };
  connect(field_, &QComboBox::currentTextChanged, this, item_changed);
  connect(caption_, &QLineEdit::textChanged, this, item_changed);
  connect(expression_, &QLineEdit::textChanged, this, item_changed);
  connect(grouping_, &QComboBox::currentIndexChanged, this, item_changed);
  connect(sort_, &QComboBox::currentIndexChanged, this, item_changed);
  connect(calc_, &QComboBox::currentIndexChanged, this, item_changed);
  connect(format_, &QLineEdit::textChanged, this, item_changed);
  // All four totals settings are stored together on any change, so the copy always holds what the
  // widgets show, and the preview is redrawn.
  auto totals_changed = [this] {
    if (loading_) return;
    copy_->SetShowRowTotals(row_totals_->isChecked());
    copy_->SetShowColumnTotals(column_totals_->isChecked());
    copy_->SetShowGrandTotal(grand_total_->isChecked());
    copy_->SetTotalCaption(ToPlatform(total_caption_->text()));
    Redraw();
  };
  for (QCheckBox* b : {row_totals_, column_totals_, grand_total_}) {
    connect(b, &QCheckBox::toggled, this, totals_changed);
  }
  connect(total_caption_, &QLineEdit::textChanged, this, totals_changed);

  // Filled with loading_ set, so the toggled and textChanged handlers above do not store values
  // that are still being read from the copy.
  loading_ = true;
  row_totals_->setChecked(copy_->ShowRowTotals());
  column_totals_->setChecked(copy_->ShowColumnTotals());
  grand_total_->setChecked(copy_->ShowGrandTotal());
  total_caption_->setText(FromPlatform(copy_->TotalCaption()));
  loading_ = false;
  FillLists();
  ShowItem();
  Redraw();
}

TCrossTabEditor::~TCrossTabEditor() = default;

// Rebuilds the three lists from the copy. Clearing and adding items changes the current rows, so
// loading_ is held to keep those signals from calling Pick.
void TCrossTabEditor::FillLists() {
  loading_ = true;
  rows_->clear();
  columns_->clear();
  values_->clear();
  for (const auto& d : copy_->RowDimensions()) rows_->addItem(DimensionText(*d));
  for (const auto& d : copy_->ColumnDimensions()) columns_->addItem(DimensionText(*d));
  for (const auto& v : copy_->Values()) values_->addItem(FromPlatform(CrossTabValueCaption(*v)));
  loading_ = false;
}

// The other lists drop their current row with loading_ set, so their handlers do nothing; ShowItem
// then loads the picked item into the shared editors.
void TCrossTabEditor::Pick(TTarget target) {
  target_ = target;
  loading_ = true;
  // One item is edited at a time: the other lists let go of theirs.
  if (target != TTarget::Row) rows_->setCurrentRow(-1);
  if (target != TTarget::Column) columns_->setCurrentRow(-1);
  if (target != TTarget::Value) values_->setCurrentRow(-1);
  loading_ = false;
  ShowItem();
}

// Returns the dimension picked in the row or column list. It returns null when target_ is Value or
// None, or when the current row is outside the copy's dimensions. ShowItem and StoreItem both
// start from it.
TppCrossTabDimension* TCrossTabEditor::CurrentDimension() const {
  if (target_ == TTarget::Row && rows_->currentRow() >= 0 &&
      rows_->currentRow() < static_cast<int>(copy_->RowDimensions().size())) {
    return copy_->RowDimensions()[static_cast<size_t>(rows_->currentRow())].get();
  }
  if (target_ == TTarget::Column && columns_->currentRow() >= 0 &&
      columns_->currentRow() < static_cast<int>(copy_->ColumnDimensions().size())) {
    return copy_->ColumnDimensions()[static_cast<size_t>(columns_->currentRow())].get();
  }
  return nullptr;
}

// Field, expression, caption and Remove apply to any item. Grouping, order and the move buttons
// apply only to a dimension, and calculation only to a value. Format is enabled only for a value
// but also filled for a dimension. The settings are copied in with loading_ set, so the change
// signals this causes do not call StoreItem. Widgets a kind does not set keep what they showed
// before.
void TCrossTabEditor::ShowItem() {
  TppCrossTabDimension* d = CurrentDimension();
  TppCrossTabValue* v = target_ == TTarget::Value && values_->currentRow() >= 0 &&
                                values_->currentRow() < static_cast<int>(copy_->Values().size())
                            ? copy_->Values()[static_cast<size_t>(values_->currentRow())].get()
                            : nullptr;
  field_->setEnabled(d != nullptr || v != nullptr);
  caption_->setEnabled(d != nullptr || v != nullptr);
  expression_->setEnabled(d != nullptr || v != nullptr);
  grouping_->setEnabled(d != nullptr);
  sort_->setEnabled(d != nullptr);
  up_->setEnabled(d != nullptr);
  down_->setEnabled(d != nullptr);
  calc_->setEnabled(v != nullptr);
  format_->setEnabled(v != nullptr);
  remove_->setEnabled(d != nullptr || v != nullptr);
  loading_ = true;
  if (d != nullptr) {
    field_->setCurrentText(FromPlatform(d->DataField()));
    expression_->setText(FromPlatform(d->Expression()));
    caption_->setText(FromPlatform(d->Caption()));
    grouping_->setCurrentIndex(static_cast<int>(d->DateGrouping()));
    sort_->setCurrentIndex(static_cast<int>(d->SortOrder()));
    format_->setText(FromPlatform(d->DisplayFormat()));
  } else if (v != nullptr) {
    field_->setCurrentText(FromPlatform(v->DataField()));
    expression_->setText(FromPlatform(v->Expression()));
    caption_->setText(FromPlatform(v->Caption()));
    calc_->setCurrentIndex(static_cast<int>(v->Calc()));
    format_->setText(FromPlatform(v->DisplayFormat()));
  }
  loading_ = false;
}

// Writes the shared widgets into the picked item, then renames only that item's list entry instead
// of calling FillLists, so the current row and target_ stay as they are. A combo with no current
// index gives -1, which std::max turns into 0.
void TCrossTabEditor::StoreItem() {
  if (TppCrossTabDimension* d = CurrentDimension()) {
    d->SetDataField(ToPlatform(field_->currentText()));
    d->SetExpression(ToPlatform(expression_->text()));
    d->SetCaption(ToPlatform(caption_->text()));
    d->SetDateGrouping(static_cast<TppDateGrouping>(std::max(grouping_->currentIndex(), 0)));
    d->SetSortOrder(static_cast<TppCrossTabSort>(std::max(sort_->currentIndex(), 0)));
    QListWidget* list = target_ == TTarget::Row ? rows_ : columns_;
    if (QListWidgetItem* item = list->currentItem()) item->setText(DimensionText(*d));
  } else if (target_ == TTarget::Value && values_->currentRow() >= 0 &&
             values_->currentRow() < static_cast<int>(copy_->Values().size())) {
    TppCrossTabValue& v = *copy_->Values()[static_cast<size_t>(values_->currentRow())];
    v.SetDataField(ToPlatform(field_->currentText()));
    v.SetExpression(ToPlatform(expression_->text()));
    v.SetCaption(ToPlatform(caption_->text()));
    v.SetCalc(static_cast<TppCrossTabCalc>(std::max(calc_->currentIndex(), 0)));
    v.SetDisplayFormat(ToPlatform(format_->text()));
    if (QListWidgetItem* item = values_->currentItem()) {
      item->setText(FromPlatform(CrossTabValueCaption(v)));
    }
  }
  Redraw();
}

// The table's shape: a heading row per column dimension (and one of value captions), a
// heading column per row dimension, one sample column and row of cells, and the totals.
void TCrossTabEditor::Redraw() {
  const auto& rows = copy_->RowDimensions();
  const auto& columns = copy_->ColumnDimensions();
  const auto& values = copy_->Values();
  // nv and heading_columns never drop below 1, so an empty crosstab still shows one heading column
  // and one value column. Row totals add a second block of value columns, but only when a column
  // dimension exists. Column totals add one row, but only when a row dimension exists.
  const int nv = std::max<int>(1, static_cast<int>(values.size()));
  const int heading_columns = std::max<int>(1, static_cast<int>(rows.size()));
  const bool total_column = copy_->ShowRowTotals() && !columns.empty();
  const bool total_row = copy_->ShowColumnTotals() && !rows.empty();
  const int header_rows = static_cast<int>(columns.size()) + 1;
  preview_->clear();
  // Example: 2 row dimensions, 1 column dimension, 2 values, both totals on, grand total off. Then
  // nv is 2 and heading_columns is 2, giving 2 + 2*2 = 6 columns. header_rows is 2, giving 2 + 1 +
  // 1 = 4 rows.
  preview_->setColumnCount(heading_columns + nv * (total_column ? 2 : 1));
  preview_->setRowCount(header_rows + 1 + (total_row ? 1 : 0));
  auto put = [this](int r, int c, const QString& text) {
    preview_->setItem(r, c, new QTableWidgetItem(text));
  };
  // Column dimension l takes heading row l above the first value column; the totals caption sits
  // in row 0 above the second block, cell (0,4) in the example.
  for (size_t l = 0; l < columns.size(); ++l) {
    put(static_cast<int>(l), heading_columns, DimensionText(*columns[l]));
    if (total_column && l == 0) put(0, heading_columns + nv, FromPlatform(copy_->TotalCaption()));
  }
  // Row dimension headings share the last heading row with the value captions, and the sample row
  // below them is labelled "…".
  for (size_t d = 0; d < rows.size(); ++d) {
    put(header_rows - 1, static_cast<int>(d), DimensionText(*rows[d]));
    put(header_rows, static_cast<int>(d), QStringLiteral("…"));
  }
  // Each value gets a caption and a sample cell in each block. The totals row always gets cells
  // under the first block, and under the second only when the grand total is on. In the example,
  // cells (3,2) and (3,3) are filled and (3,4) and (3,5) stay empty.
  for (int block = 0; block < (total_column ? 2 : 1); ++block) {
    for (int v = 0; v < nv; ++v) {
      const int c = heading_columns + block * nv + v;
      put(header_rows - 1, c,
          values.empty() ? QString()
                         : FromPlatform(CrossTabValueCaption(*values[static_cast<size_t>(v)])));
      put(header_rows, c, QStringLiteral("0.00"));
      if (total_row && (block == 0 || copy_->ShowGrandTotal())) {
        put(header_rows + 1, c, QStringLiteral("0.00"));
      }
    }
  }
  // The totals caption labels the totals row in column 0.
  if (total_row) put(header_rows + 1, 0, FromPlatform(copy_->TotalCaption()));
  preview_->resizeColumnsToContents();
}

}  // namespace zorv::gui
