// SPDX-License-Identifier: Apache-2.0
// Outline: finding the view; building the pages; showing the model (Refresh*); the edits, each
// one step of the session; Run.
#include "gui/designer/data_query_builder.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/exception.h"
#include "core/object.h"
#include "data/database.h"
#include "data/field.h"
#include "data/query.h"
#include "data/session.h"
#include "data/trial_run.h"
#include "gui/designer/data_column_picker.h"
#include "gui/designer/designer_session.h"
#include "gui/qt_text.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/dataview/sql_builder.h"
#include "report/design/data_catalog.h"
#include "report/design/designer.h"
#include "report/report.h"

namespace zorv::gui {

namespace {

// Finds the report's query data view by name, comparing with SameText, and skips data views for
// which ObjectAs gives null. It returns null when there is no report, the name is empty or nothing
// matches. The builder calls it afresh each time instead of keeping a pointer.
TdaQueryDataView* FindQueryView(TppDesigner& designer, const std::string& name) {
  TppReport* report = designer.Report();
  if (report == nullptr || name.empty()) return nullptr;
  TdaDataModule& module = report->DataModule();
  for (int i = 0; i < module.DataViewCount(); ++i) {
    auto* view = ObjectAs<TdaQueryDataView>(module.DataViews(i));
    if (view != nullptr && SameText(view->Name(), name)) return view;
  }
  return nullptr;
}

QString Text(const std::string& platform) { return FromPlatform(platform); }

// Platform text kept in an item's data as its bytes, so it comes back exactly.
QVariant Bytes(const std::string& s) {
  // The explicit size keeps every byte, embedded zero bytes included.
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
std::string BytesOf(const QVariant& v) { return v.toByteArray().toStdString(); }

// Trims only spaces and tabs, so " \tname  " gives "name"; text of blanks only gives an empty
// string.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Splits at sep, trimming each part and dropping empty ones.
std::vector<std::string> SplitTrimmed(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The loop runs while start is at most the size, so the part after the last separator is still
  // read. For "a; ;b;" split at ';' the parts are "a" and "b"; empty text gives none.
  while (start <= text.size()) {
    size_t end = text.find(sep, start);
    if (end == std::string::npos) end = text.size();
    std::string part = Trimmed(text.substr(start, end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// RefreshTables indexes this by TdaJoinType's integer value, and join_type_ is filled in this
// order and cast back in ApplyJoin, so the order must follow the enum. The texts are marked under
// the builder's context so that its tr() finds their translations.
const char* const kJoinTexts[] = {
    QT_TRANSLATE_NOOP("zorv::gui::TDataQueryBuilder", "inner join"),
    QT_TRANSLATE_NOOP("zorv::gui::TDataQueryBuilder", "left outer join"),
    QT_TRANSLATE_NOOP("zorv::gui::TDataQueryBuilder", "right outer join"),
    QT_TRANSLATE_NOOP("zorv::gui::TDataQueryBuilder", "full outer join")};

QLabel* Note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #555"));
  return label;
}

// Swaps the item with the one delta places away. An index or target outside the vector leaves it
// unchanged, for example index 0 with delta -1, so Edit sees no change and records no step.
template <class T>
void MoveItem(std::vector<T>& items, int index, int delta) {
  const int to = index + delta;
  if (index < 0 || to < 0 || to >= static_cast<int>(items.size())) return;
  std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(to)]);
}

// An index outside the vector is ignored the same way.
template <class T>
void EraseAt(std::vector<T>& items, int index) {
  if (index >= 0 && index < static_cast<int>(items.size())) items.erase(items.begin() + index);
}

}  // namespace

// The tabs are added in a fixed order: Tables, Fields, Search, Sort, Group, SQL. Refresh relies on
// it when it disables indexes 0 to 4 and switches to index 5 for SQL edited as text.
TDataQueryBuilder::TDataQueryBuilder(TDesignerSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  caption_ = new QLabel(this);
  caption_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
  text_note_ =
      new QLabel(tr("The SQL is written by hand: the builder's choices are not used, and a "
                    "host's condition is not merged into this text."),
                 this);
  text_note_->setWordWrap(true);
  text_note_->setStyleSheet(
      QStringLiteral("background: #fff4ce; border: 1px solid #e0c060; padding: 4px"));
  text_note_->hide();

  pages_ = new QTabWidget(this);
  pages_->addTab(BuildTablesPage(), tr("Tables"));
  field_picker_ = new TDataColumnPicker(tr("Selected fields"), {}, this);
  field_picker_->setObjectName(QStringLiteral("FieldPicker"));
  distinct_ = new QCheckBox(tr("Distinct rows only"), this);
  aggregate_ = new QComboBox(this);
  // Kept in TdaAggregate order, because the combo index is cast to the enum here and
  // RefreshAggregate casts back. QT_TR_NOOP only marks the texts; tr() translates them as they are
  // added.
  for (const char* a : {QT_TR_NOOP("(none)"), QT_TR_NOOP("sum"), QT_TR_NOOP("count"),
                        QT_TR_NOOP("average"), QT_TR_NOOP("minimum"), QT_TR_NOOP("maximum")}) {
    aggregate_->addItem(tr(a));
  }
  auto* fields_page = new QWidget(this);
  auto* fields_layout = new QVBoxLayout(fields_page);
  fields_layout->addWidget(field_picker_);
  auto* fields_options = new QHBoxLayout;
  fields_options->addWidget(new QLabel(tr("Calculation of the selected field:"), this));
  fields_options->addWidget(aggregate_);
  fields_options->addStretch();
  fields_options->addWidget(distinct_);
  fields_layout->addLayout(fields_options);
  pages_->addTab(fields_page, tr("Fields"));
  pages_->addTab(BuildSearchPage(), tr("Search"));
  order_picker_ = new TDataColumnPicker(tr("Sort order"), tr("descending"), this);
  order_picker_->setObjectName(QStringLiteral("OrderPicker"));
  pages_->addTab(order_picker_, tr("Sort"));
  group_picker_ = new TDataColumnPicker(tr("Group by"), {}, this);
  pages_->addTab(group_picker_, tr("Group"));
  pages_->addTab(BuildSqlPage(), tr("SQL"));

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(pages_);
  splitter->addWidget(BuildRunPanel());
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(caption_);
  layout->addWidget(text_note_);
  layout->addWidget(splitter, 1);

  // Every picker request becomes an Edit of the query definition, which records one session step
  // and refreshes, so the pickers are refilled from the view.
  field_picker_->OnAdd = [this](const TPickableField& f) { AddField(f.TableAlias, f.FieldName); };
  field_picker_->OnRemove = [this](int i) {
    Edit(tr("Remove field"), [i](TQueryDefinition& d) { EraseAt(d.Fields, i); });
  };
  field_picker_->OnMove = [this](int i, int delta) {
    Edit(tr("Move field"), [=](TQueryDefinition& d) { MoveItem(d.Fields, i, delta); });
  };
  connect(&field_picker_->Chosen(), &QListWidget::currentRowChanged, this,
          [this] { RefreshAggregate(); });
  // The refreshing_ check and the row check are needed because Refresh and RefreshAggregate set
  // this combo from code. The edit checks the row again because the definition is read anew from
  // the view.
  connect(aggregate_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int row = field_picker_->Chosen().currentRow();
    if (refreshing_ || row < 0) return;
    const auto aggregate = static_cast<TdaAggregate>(index);
    Edit(tr("Calculate field"), [row, aggregate](TQueryDefinition& d) {
      if (row >= static_cast<int>(d.Fields.size())) return;
      TQueryField& f = d.Fields[static_cast<size_t>(row)];
      // The result column gets a name of its own, so a report can bind to it on any engine.
      const std::string made =
          f.Aggregate == TdaAggregate::agNone
              ? std::string()
              : LowerCase(AggregateNames()[static_cast<size_t>(f.Aggregate)].substr(2)) + "_" +
                    f.FieldName;
      // The made alias is the old aggregate's name without its first two characters, lowercased,
      // then '_' and the field name. If the current alias equals it, the alias is cleared so the
      // new aggregate gets its own; a different alias is kept. Choosing no aggregate leaves a
      // cleared alias empty. For the field "*" the new alias ends in "rows".
      if (f.SQLAlias == made) f.SQLAlias.clear();
      f.Aggregate = aggregate;
      if (aggregate != TdaAggregate::agNone && f.SQLAlias.empty()) {
        f.SQLAlias = LowerCase(AggregateNames()[static_cast<size_t>(aggregate)].substr(2)) + "_" +
                     (f.FieldName == "*" ? std::string("rows") : f.FieldName);
      }
    });
  });
  connect(distinct_, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    Edit(tr("Distinct rows"), [on](TQueryDefinition& d) { d.Distinct = on; });
  });
  // New sort fields start ascending; the check box then flips Descending through OnCheck. Group
  // entries use the same column type with the flag false.
  order_picker_->OnAdd = [this](const TPickableField& f) {
    Edit(tr("Add sort field"), [f](TQueryDefinition& d) {
      d.Orders.push_back({f.TableAlias, f.FieldName, false});
    });
  };
  order_picker_->OnRemove = [this](int i) {
    Edit(tr("Remove sort field"), [i](TQueryDefinition& d) { EraseAt(d.Orders, i); });
  };
  order_picker_->OnMove = [this](int i, int delta) {
    Edit(tr("Move sort field"), [=](TQueryDefinition& d) { MoveItem(d.Orders, i, delta); });
  };
  order_picker_->OnCheck = [this](int i, bool on) {
    Edit(on ? tr("Sort descending") : tr("Sort ascending"), [=](TQueryDefinition& d) {
      if (i >= 0 && i < static_cast<int>(d.Orders.size())) {
        d.Orders[static_cast<size_t>(i)].Descending = on;
      }
    });
  };
  group_picker_->OnAdd = [this](const TPickableField& f) {
    Edit(tr("Add group field"), [f](TQueryDefinition& d) {
      d.Groups.push_back({f.TableAlias, f.FieldName, false});
    });
  };
  group_picker_->OnRemove = [this](int i) {
    Edit(tr("Remove group field"), [i](TQueryDefinition& d) { EraseAt(d.Groups, i); });
  };
  group_picker_->OnMove = [this](int i, int delta) {
    Edit(tr("Move group field"), [=](TQueryDefinition& d) { MoveItem(d.Groups, i, delta); });
  };
  Refresh();
}

TDataQueryBuilder::~TDataQueryBuilder() = default;

// Catalog rows keep the table name as bytes in their data, and query rows keep the table's SQL
// alias. AddCatalogTable and the remove handler read that exact platform text, not the shown
// captions.
QWidget* TDataQueryBuilder::BuildTablesPage() {
  auto* page = new QWidget(this);
  catalog_tables_ = new QTreeWidget(page);
  catalog_tables_->setObjectName(QStringLiteral("CatalogTables"));
  catalog_tables_->setHeaderLabels({tr("Table"), tr("In the database")});
  catalog_tables_->setRootIsDecorated(false);
  catalog_tables_->setUniformRowHeights(true);
  add_table_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), tr("Add table"), page);
  add_table_->setObjectName(QStringLiteral("AddTable"));
  query_tables_ = new QTreeWidget(page);
  query_tables_->setHeaderLabels({tr("Alias"), tr("Table"), tr("Joined by")});
  query_tables_->setRootIsDecorated(false);
  remove_table_ = new QPushButton(tr("Remove table"), page);

  auto* join_box = new QGroupBox(tr("Join of the selected table"), page);
  join_table_ = new QComboBox(join_box);
  join_type_ = new QComboBox(join_box);
  for (const char* t : kJoinTexts) join_type_->addItem(tr(t));
  join_fields_ = new QLineEdit(join_box);
  join_fields_->setPlaceholderText(tr("own_field = other_field, ..."));
  apply_join_ = new QPushButton(tr("Set join"), join_box);
  auto* join_form = new QFormLayout(join_box);
  join_form->addRow(tr("Joins to"), join_table_);
  join_form->addRow(tr("Kind"), join_type_);
  join_form->addRow(tr("On fields"), join_fields_);
  join_form->addRow(QString(), apply_join_);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add_table_);
  middle->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(query_tables_, 1);
  auto* right_buttons = new QHBoxLayout;
  right_buttons->addStretch();
  right_buttons->addWidget(remove_table_);
  right->addLayout(right_buttons);
  right->addWidget(join_box);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(catalog_tables_, 1);
  layout->addLayout(middle);
  layout->addLayout(right, 1);

  connect(add_table_, &QPushButton::clicked, this, [this] { AddCatalogTable(); });
  connect(catalog_tables_, &QTreeWidget::itemDoubleClicked, this, [this] { AddCatalogTable(); });
  connect(remove_table_, &QPushButton::clicked, this, [this] {
    QTreeWidgetItem* item = query_tables_->currentItem();
    if (item == nullptr) return;
    const std::string alias = BytesOf(item->data(0, Qt::UserRole));
    Edit(tr("Remove table"), [alias](TQueryDefinition& d) { d.RemoveTable(alias); });
  });
  connect(query_tables_, &QTreeWidget::currentItemChanged, this, [this] { RefreshJoinEditor(); });
  connect(apply_join_, &QPushButton::clicked, this, [this] { ApplyJoin(); });
  return page;
}

QWidget* TDataQueryBuilder::BuildSearchPage() {
  auto* page = new QWidget(this);
  criteria_table_ = new QTableWidget(0, 4, page);
  criteria_table_->setHorizontalHeaderLabels({QString(), tr("Field"), tr("Operator"), tr("Value")});
  criteria_table_->horizontalHeader()->setStretchLastSection(true);
  criteria_table_->verticalHeader()->hide();
  criteria_table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  criteria_table_->setSelectionMode(QAbstractItemView::SingleSelection);
  criteria_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  criteria_table_->setColumnWidth(0, 50);
  criteria_table_->setColumnWidth(1, 200);
  criteria_table_->setColumnWidth(2, 110);

  auto* box = new QGroupBox(tr("Criterion"), page);
  criterion_connective_ = new QComboBox(box);
  criterion_connective_->addItem(tr("and"));
  criterion_connective_->addItem(tr("or"));
  criterion_field_ = new QComboBox(box);
  criterion_field_->setMinimumContentsLength(18);
  criterion_operator_ = new QComboBox(box);
  // Each operator from 0 through coNotBlank is listed with its integer value as item data.
  // RefreshValueHint, ShowCriterion and AddCriterion work through that data rather than the row
  // position.
  for (int op = 0; op <= static_cast<int>(TdaCriteriaOperator::coNotBlank); ++op) {
    criterion_operator_->addItem(ShownMessage(OperatorText(static_cast<TdaCriteriaOperator>(op))),
                                 op);
  }
  criterion_value_ = new QLineEdit(box);
  add_criterion_ = new QPushButton(tr("Add"), box);
  add_criterion_->setDefault(true);
  replace_criterion_ = new QPushButton(tr("Replace selected"), box);
  remove_criterion_ = new QPushButton(tr("Remove selected"), page);
  auto* row = new QHBoxLayout(box);
  row->addWidget(criterion_connective_);
  row->addWidget(criterion_field_, 2);
  row->addWidget(criterion_operator_);
  row->addWidget(criterion_value_, 2);
  row->addWidget(add_criterion_);
  row->addWidget(replace_criterion_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Note(tr("Values are passed to the database as parameters. Between takes two "
                             "values and in list one or more, separated by ';'."),
                          page),
                     1);
  buttons->addWidget(remove_criterion_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(criteria_table_, 1);
  layout->addLayout(buttons);
  layout->addWidget(box);

  connect(criterion_operator_, &QComboBox::currentIndexChanged, this,
          [this] { RefreshValueHint(); });
  connect(criterion_field_, &QComboBox::currentIndexChanged, this, [this] { RefreshValueHint(); });
  RefreshValueHint();
  connect(add_criterion_, &QPushButton::clicked, this, [this] { AddCriterion(); });
  connect(criterion_value_, &QLineEdit::returnPressed, this, [this] { AddCriterion(); });
  // Replace passes the selected row; AddCriterion appends instead when that row is outside the
  // shown criteria.
  connect(replace_criterion_, &QPushButton::clicked, this,
          [this] { AddCriterion(criteria_table_->currentRow()); });
  // Selecting a row copies that criterion into the editor below, ready to be changed and replaced.
  connect(criteria_table_, &QTableWidget::currentCellChanged, this,
          [this](int current) { ShowCriterion(current); });
  connect(remove_criterion_, &QPushButton::clicked, this, [this] {
    const int i = criteria_table_->currentRow();
    if (i < 0) return;
    Edit(tr("Remove criterion"), [i](TQueryDefinition& d) { EraseAt(d.Criteria, i); });
  });
  return page;
}

QWidget* TDataQueryBuilder::BuildSqlPage() {
  auto* page = new QWidget(this);
  sql_text_ = new QPlainTextEdit(page);
  sql_text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  sql_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  sql_params_ = new QLabel(page);
  sql_params_->setWordWrap(true);
  sql_params_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  edit_as_text_ = new QCheckBox(tr("Edit SQL as text"), page);
  apply_text_ = new QPushButton(tr("Apply text"), page);
  auto* row = new QHBoxLayout;
  row->addWidget(edit_as_text_);
  row->addStretch();
  row->addWidget(apply_text_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(sql_text_, 1);
  layout->addWidget(sql_params_);
  layout->addLayout(row);

  connect(edit_as_text_, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    ChangeView(on ? tr("Edit SQL as text") : tr("Build SQL visually"),
               [on](TdaQueryDataView& v) { v.SQL().SetEditSQLAsText(on); });
  });
  // ToPlatform throws Exception when the text cannot be converted; the error is then shown and the
  // view is not changed.
  connect(apply_text_, &QPushButton::clicked, this, [this] {
    std::string text;
    try {
      text = ToPlatform(sql_text_->toPlainText());
    } catch (const Exception& e) {
      ShowError(ShownMessage(e.Message()));
      return;
    }
    ChangeView(tr("Edit SQL"), [text](TdaQueryDataView& v) { v.SQL().SetSQLText(text); });
  });
  return page;
}

QWidget* TDataQueryBuilder::BuildRunPanel() {
  auto* panel = new QWidget(this);
  run_ = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), tr("Run"), panel);
  run_->setToolTip(tr("Run the query and show its first %1 rows").arg(kRunRows));
  status_ = new QLabel(panel);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  rows_ = new QTableWidget(panel);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setAlternatingRowColors(true);
  rows_->verticalHeader()->setDefaultSectionSize(rows_->fontMetrics().height() + 6);
  auto* top = new QHBoxLayout;
  top->addWidget(run_);
  top->addWidget(status_, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addLayout(top);
  layout->addWidget(rows_, 1);
  connect(run_, &QPushButton::clicked, this, [this] { Run(); });
  return panel;
}

// Records which view and catalog to show and lists the catalog's tables. It also clears the
// earlier run's rows and status, which belonged to the view shown before. A null catalog leaves
// the table list empty.
void TDataQueryBuilder::Show(const std::string& view_name, TDataCatalog* catalog) {
  view_name_ = view_name;
  catalog_ = catalog;
  catalog_tables_->clear();
  if (catalog_ != nullptr) {
    for (const TCatalogTable& t : catalog_->Tables()) {
      auto* item = new QTreeWidgetItem(catalog_tables_, {Text(t.TableAlias), Text(t.TableName)});
      item->setData(0, Qt::UserRole, Bytes(t.TableName));
      item->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    catalog_tables_->resizeColumnToContents(0);
  }
  rows_->clear();
  rows_->setRowCount(0);
  rows_->setColumnCount(0);
  status_->clear();
  Refresh();
}

TdaQueryDataView* TDataQueryBuilder::View() const {
  return FindQueryView(session_.Designer(), view_name_);
}

// Reloads every page from the view, with refreshing_ set throughout so signals from widgets being
// filled are not taken as user edits. shown_ keeps the definition read here, and TableNameOf,
// RefreshJoinEditor, RefreshAggregate, ShowCriterion, AddCriterion and Run look things up in it
// until the next Refresh. Without a view, shown_ is emptied and the pages are disabled.
void TDataQueryBuilder::Refresh() {
  refreshing_ = true;
  TdaQueryDataView* view = View();
  pages_->setEnabled(view != nullptr);
  run_->setEnabled(view != nullptr);
  rows_->setEnabled(view != nullptr);
  if (view == nullptr) {
    caption_->setText(tr("No data view: make one with New."));
    shown_ = {};
  } else {
    const TdaSQL& sql = view->SQL();
    caption_->setText(
        tr("%1   ·   pipeline %2   ·   database %3")
            .arg(Text(view->Name()), Text(view->Pipeline().Name()), Text(sql.DatabaseName())));
    shown_ = TQueryDefinition::Read(sql);
  }
  // With hand-written SQL the five builder pages are disabled and the SQL page at index 5 is
  // brought forward, since the builder's choices are not used for that text.
  const bool as_text = view != nullptr && view->SQL().EditSQLAsText();
  for (int page = 0; page < 5; ++page) pages_->setTabEnabled(page, !as_text);
  if (as_text && pages_->currentIndex() < 5) pages_->setCurrentIndex(5);
  text_note_->setVisible(as_text);
  RefreshTables(shown_);
  RefreshPickers(shown_);
  RefreshCriteria(shown_);
  RefreshSql();
  refreshing_ = false;
}

// Shows a field as "alias.caption", taking the caption from the catalog's field alias. Without a
// catalog, or when the catalog throws, the field name is used instead.
QString TDataQueryBuilder::FieldText(const std::string& alias, const std::string& field) const {
  QString text = Text(field);
  if (catalog_ != nullptr) {
    try {
      text = Text(catalog_->FieldAlias(TableNameOf(alias), field));
    } catch (const Exception&) {
      // The catalog cannot read that table now: the field's own name serves.
    }
  }
  return Text(alias) + QStringLiteral(".") + text;
}

// Resolves a query alias through shown_, so it reflects the last Refresh. An alias that is not
// found is returned unchanged and used as a table name.
std::string TDataQueryBuilder::TableNameOf(const std::string& alias) const {
  const TQueryTable* t = shown_.FindTable(alias);
  return t != nullptr ? t->TableName : alias;
}

// The earlier selection is found again by alias text after the rebuild. The first table has no
// join text; each later one shows its join or a prompt to choose one.
void TDataQueryBuilder::RefreshTables(const TQueryDefinition& d) {
  const QString current =
      query_tables_->currentItem() != nullptr ? query_tables_->currentItem()->text(0) : QString();
  query_tables_->clear();
  for (size_t i = 0; i < d.Tables.size(); ++i) {
    const TQueryTable& t = d.Tables[i];
    QString joined;
    if (i > 0) {
      QStringList on;
      for (const std::string& pair : t.JoinFields) on << Text(pair);
      joined = t.JoinTableAlias.empty()
                   ? tr("(no join: choose one below)")
                   : tr("%1 %2 on %3")
                         .arg(tr(kJoinTexts[static_cast<int>(t.JoinType)]), Text(t.JoinTableAlias),
                              on.join(QStringLiteral(", ")));
    }
    const QString table =
        catalog_ != nullptr ? Text(catalog_->TableAlias(t.TableName)) : Text(t.TableName);
    auto* item = new QTreeWidgetItem(query_tables_, {Text(t.SQLAlias()), table, joined});
    item->setData(0, Qt::UserRole, Bytes(t.SQLAlias()));
    if (item->text(0) == current) query_tables_->setCurrentItem(item);
  }
  for (int c = 0; c < 2; ++c) query_tables_->resizeColumnToContents(c);
  RefreshJoinEditor();
}

// Only a table after the first can be joined, and only to tables before it, so join_table_ lists
// indexes 0 to index-1. Item i sits at combo index i, which is why setCurrentIndex(i) selects the
// table matching JoinTableAlias. Stored pairs "a=b" are shown as "a = b".
void TDataQueryBuilder::RefreshJoinEditor() {
  QTreeWidgetItem* item = query_tables_->currentItem();
  const int index = item != nullptr ? query_tables_->indexOfTopLevelItem(item) : -1;
  remove_table_->setEnabled(index >= 0);
  const bool joins = index > 0 && index < static_cast<int>(shown_.Tables.size());
  for (QWidget* w :
       std::initializer_list<QWidget*>{join_table_, join_type_, join_fields_, apply_join_}) {
    w->setEnabled(joins);
  }
  join_table_->clear();
  join_fields_->clear();
  if (!joins) return;
  const TQueryTable& t = shown_.Tables[static_cast<size_t>(index)];
  for (int i = 0; i < index; ++i) {
    const std::string& alias = shown_.Tables[static_cast<size_t>(i)].SQLAlias();
    join_table_->addItem(Text(alias), Bytes(alias));
    if (SameText(alias, t.JoinTableAlias)) join_table_->setCurrentIndex(i);
  }
  join_type_->setCurrentIndex(static_cast<int>(t.JoinType));
  QStringList on;
  for (const std::string& pair : t.JoinFields) {
    const size_t eq = pair.find('=');
    on << (eq == std::string::npos
               ? Text(pair)
               : Text(pair.substr(0, eq)) + QStringLiteral(" = ") + Text(pair.substr(eq + 1)));
  }
  join_fields_->setText(on.join(QStringLiteral(", ")));
}

void TDataQueryBuilder::RefreshPickers(const TQueryDefinition& d) {
  // The fields each page may use: selectable ones to select, sortable ones to sort by.
  std::vector<TPickableTable> selectable, sortable, all;
  // Each table appears in all three lists, captioned "table caption  (alias)". Without a catalog
  // its field lists stay empty. A catalog error is shown in the status line, and the table is
  // still listed with the fields read before the error.
  for (const TQueryTable& t : d.Tables) {
    const QString table =
        (catalog_ != nullptr ? Text(catalog_->TableAlias(t.TableName)) : Text(t.TableName)) +
        QStringLiteral("  (") + Text(t.SQLAlias()) + QStringLiteral(")");
    TPickableTable sel{table, {}}, sort{table, {}}, any{table, {}};
    if (catalog_ != nullptr) {
      try {
        for (const TCatalogField& f : catalog_->Fields(t.TableName)) {
          TPickableField field{t.SQLAlias(), f.FieldName, Text(f.FieldAlias)};
          if (f.Selectable) sel.Fields.push_back(field);
          if (f.Sortable) sort.Fields.push_back(field);
          any.Fields.push_back(field);
        }
      } catch (const Exception& e) {
        ShowError(ShownMessage(e.Message()));
      }
    }
    selectable.push_back(std::move(sel));
    sortable.push_back(std::move(sort));
    all.push_back(std::move(any));
  }
  field_picker_->SetAvailable(selectable);
  order_picker_->SetAvailable(sortable);
  group_picker_->SetAvailable(all);

  std::vector<TPickedColumn> fields, orders, groups;
  for (const TQueryField& f : d.Fields) {
    QString text = FieldText(f.TableAlias, f.FieldName);
    // An aggregated field is shown as the aggregate's name without its first two characters,
    // uppercased, around "alias.caption".
    if (f.Aggregate != TdaAggregate::agNone) {
      text = Text(AggregateNames()[static_cast<size_t>(f.Aggregate)]).mid(2).toUpper() +
             QStringLiteral("(") + text + QStringLiteral(")");
    }
    fields.push_back({text, false});
  }
  for (const TQueryColumn& o : d.Orders) {
    orders.push_back(
        {FieldText(o.TableAlias, o.FieldName) + (o.Descending ? tr("  (descending)") : QString()),
         o.Descending});
  }
  for (const TQueryColumn& g : d.Groups) groups.push_back({FieldText(g.TableAlias, g.FieldName)});
  field_picker_->SetChosen(fields);
  order_picker_->SetChosen(orders);
  group_picker_->SetChosen(groups);
  // Set while refreshing_ is true, so the toggled handler ignores it.
  distinct_->setChecked(d.Distinct);
  RefreshAggregate();
}

// This also runs from the chosen list's currentRowChanged, outside Refresh. Without the
// QSignalBlocker, setting the index there would emit currentIndexChanged and record a calculation
// edit. With no valid row the combo shows index 0 and is disabled.
void TDataQueryBuilder::RefreshAggregate() {
  const int row = field_picker_->Chosen().currentRow();
  const bool has = row >= 0 && row < static_cast<int>(shown_.Fields.size());
  const QSignalBlocker quiet(aggregate_);
  aggregate_->setEnabled(has);
  aggregate_->setCurrentIndex(
      has ? static_cast<int>(shown_.Fields[static_cast<size_t>(row)].Aggregate) : 0);
}

// n is the operator's value count from OperatorValueCount. 0 disables the value box, 1 asks for
// one value, 2 for "low; high" and -1 for a ';'-separated list. The hint follows the field's
// catalog type, except that like and not-like always ask for a pattern.
void TDataQueryBuilder::RefreshValueHint() {
  const auto op = static_cast<TdaCriteriaOperator>(criterion_operator_->currentData().toInt());
  const int n = OperatorValueCount(op);
  // What a value of the field's type looks like, as the parameter binding reads it.
  QString value = tr("value");
  const QVariantList field = criterion_field_->currentData().toList();
  if (catalog_ != nullptr && field.size() == 2) {
    try {
      const TCatalogField* f =
          catalog_->FindField(TableNameOf(BytesOf(field[0])), BytesOf(field[1]));
      const TppDataType type = f != nullptr ? f->DataType : TppDataType::dtNotKnown;
      if (type == TppDataType::dtDate || type == TppDataType::dtDateTime) {
        value = tr("yyyy-mm-dd");
      } else if (type == TppDataType::dtTime) {
        value = tr("hh:mm:ss");
      } else if (type == TppDataType::dtBoolean) {
        value = tr("True or False");
      } else if (type == TppDataType::dtInteger || type == TppDataType::dtLargeInt) {
        value = tr("a whole number");
      } else if (type == TppDataType::dtDouble || type == TppDataType::dtSingle ||
                 type == TppDataType::dtCurrency) {
        value = tr("a number");
      }
    } catch (const Exception&) {
      // No type known: any value.
    }
  }
  if (op == TdaCriteriaOperator::coLike || op == TdaCriteriaOperator::coNotLike) {
    value = tr("pattern, % for any text");
  }
  criterion_value_->setEnabled(n != 0);
  criterion_value_->setPlaceholderText(n == 2    ? tr("low; high")
                                       : n == -1 ? value + QStringLiteral("; ...")
                                       : n == 1  ? value
                                                 : QString());
}

// The current field is kept across the refill by its data, the pair of alias bytes and field-name
// bytes. Only fields the catalog marks searchable are offered; with no catalog the box stays
// empty.
void TDataQueryBuilder::RefreshCriteria(const TQueryDefinition& d) {
  const QVariant field = criterion_field_->currentData();
  criterion_field_->clear();
  for (const TQueryTable& t : d.Tables) {
    if (catalog_ == nullptr) break;
    try {
      for (const TCatalogField& f : catalog_->Fields(t.TableName)) {
        if (!f.Searchable) continue;
        criterion_field_->addItem(Text(t.SQLAlias()) + QStringLiteral(".") + Text(f.FieldAlias),
                                  QVariantList{Bytes(t.SQLAlias()), Bytes(f.FieldName)});
      }
    } catch (const Exception&) {
      // Shown by the pickers.
    }
  }
  const int again = criterion_field_->findData(field);
  if (again >= 0) criterion_field_->setCurrentIndex(again);

  const int row = criteria_table_->currentRow();
  criteria_table_->setRowCount(static_cast<int>(d.Criteria.size()));
  for (size_t i = 0; i < d.Criteria.size(); ++i) {
    const TQueryCriterion& c = d.Criteria[i];
    QStringList values;
    for (const std::string& v : c.Values) values << Text(v);
    // The first criterion's connective is left blank because nothing comes before it. For the same
    // reason the connective combo is disabled while there are no criteria.
    const QString connective =
        i == 0 ? QString() : (c.Connective == TdaConnective::ccAnd ? tr("and") : tr("or"));
    const QString cells[] = {connective, FieldText(c.TableAlias, c.FieldName),
                             ShownMessage(OperatorText(c.Operator)),
                             values.join(QStringLiteral("; "))};
    for (int col = 0; col < 4; ++col) {
      criteria_table_->setItem(static_cast<int>(i), col, new QTableWidgetItem(cells[col]));
    }
  }
  // The selected row is restored by index; Replace and Remove are enabled only while a row is
  // current.
  if (row >= 0 && row < criteria_table_->rowCount()) criteria_table_->selectRow(row);
  criterion_connective_->setEnabled(!d.Criteria.empty());
  const int current = criteria_table_->currentRow();
  replace_criterion_->setEnabled(current >= 0 && current < criteria_table_->rowCount());
  remove_criterion_->setEnabled(replace_criterion_->isEnabled());
}

// Edit-as-text is offered only when the designer's data settings allow it and a view exists. The
// text is editable, and Apply shown, only when that is allowed and edit-as-text is already on.
void TDataQueryBuilder::RefreshSql() {
  TdaQueryDataView* view = View();
  const bool allow = session_.Designer().DataSettings().AllowEditSQL();
  const bool as_text = view != nullptr && view->SQL().EditSQLAsText();
  edit_as_text_->setChecked(as_text);
  edit_as_text_->setEnabled(allow && view != nullptr);
  edit_as_text_->setToolTip(allow ? QString()
                                  : tr("The designer's data settings do not allow "
                                       "editing SQL"));
  sql_text_->setReadOnly(!(allow && as_text));
  apply_text_->setVisible(allow && as_text);
  sql_params_->setStyleSheet(QString());
  if (view == nullptr) {
    sql_text_->clear();
    sql_params_->clear();
    return;
  }
  if (as_text) {
    // Hand-written text is shown as stored, minus its trailing newlines, so the editor does not
    // end in empty lines.
    QString text = Text(view->SQL().EditedSQL().Text());
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    sql_text_->setPlainText(text);
    sql_params_->setText(tr("Written by hand."));
    return;
  }
  std::vector<std::string> lines;
  std::vector<TdaParam> params;
  try {
    // When BuildSQL throws, the text is cleared and the message is shown in red where the
    // parameters would be. Otherwise the lines are joined and each parameter is listed as ":name =
    // value".
    BuildSQL(view->SQL(), lines, params);
  } catch (const Exception& e) {
    sql_text_->clear();
    sql_params_->setStyleSheet(QStringLiteral("color: #b00020"));
    sql_params_->setText(ShownMessage(e.Message()));
    return;
  }
  QStringList text;
  for (const std::string& line : lines) text << Text(line);
  sql_text_->setPlainText(text.join(QLatin1Char('\n')));
  QStringList shown;
  for (const TdaParam& p : params) {
    shown << QStringLiteral(":%1 = %2").arg(Text(p.Name), Text(p.Value));
  }
  sql_params_->setText(shown.isEmpty()
                           ? tr("No parameters.")
                           : tr("Parameters: %1").arg(shown.join(QStringLiteral(",  "))));
}

void TDataQueryBuilder::ShowError(const QString& text) {
  status_->setStyleSheet(QStringLiteral("color: #b00020"));
  status_->setText(text);
}

void TDataQueryBuilder::ShowInfo(const QString& text) {
  status_->setStyleSheet(QString());
  status_->setText(text);
}

// Reads a fresh definition from the view rather than shown_, edits a copy, and records a session
// change only when the result differs. Requests that change nothing, such as adding a field
// already selected or moving past an end, leave no undo step. The recorded change captures the
// designer and view name and finds the view each time it runs. Refresh runs whether the edit
// succeeded, failed or did nothing.
void TDataQueryBuilder::Edit(const QString& label,
                             const std::function<void(TQueryDefinition&)>& edit) {
  TdaQueryDataView* view = View();
  if (view == nullptr || refreshing_) return;
  try {
    const TQueryDefinition before = TQueryDefinition::Read(view->SQL());
    TQueryDefinition after = before;
    edit(after);
    if (after != before) {
      TppDesigner& designer = session_.Designer();
      const std::string name = view_name_;
      session_.Change(label, [&designer, name, after] {
        if (TdaQueryDataView* v = FindQueryView(designer, name)) after.WriteTo(v->SQL());
      });
      ShowInfo({});
    }
  } catch (const Exception& e) {
    ShowError(ShownMessage(e.Message()));
  }
  Refresh();
}

// Works like Edit, but for view settings outside the query definition, such as the edit-as-text
// flag and the SQL text. These changes are recorded without comparing before and after.
void TDataQueryBuilder::ChangeView(const QString& label,
                                   const std::function<void(TdaQueryDataView&)>& change) {
  if (View() == nullptr || refreshing_) return;
  try {
    TppDesigner& designer = session_.Designer();
    const std::string name = view_name_;
    session_.Change(label, [&designer, name, change] {
      if (TdaQueryDataView* v = FindQueryView(designer, name)) change(*v);
    });
    ShowInfo({});
  } catch (const Exception& e) {
    ShowError(ShownMessage(e.Message()));
  }
  Refresh();
}

// Edit calls the function before it returns, so the function can capture the catalog and unjoined
// by reference.
void TDataQueryBuilder::AddCatalogTable() {
  QTreeWidgetItem* item = catalog_tables_->currentItem();
  if (item == nullptr || catalog_ == nullptr) return;
  const std::string table = BytesOf(item->data(0, Qt::UserRole));
  TDataCatalog& catalog = *catalog_;
  bool unjoined = false;
  Edit(tr("Add table"), [&](TQueryDefinition& d) {
    TQueryTable t;
    t.TableName = table;
    // A table already in the query gets a numbered alias. Adding "orders" again first tries the
    // alias it has with no TableAlias set, then "orders_2", "orders_3" and so on, until FindTable
    // finds no match.
    for (int n = 2; d.FindTable(t.SQLAlias()) != nullptr; ++n) {
      t.TableAlias = table + "_" + std::to_string(n);
    }
    // Joined as people usually join: on the first field an earlier table has of the same name.
    for (size_t e = 0; e < d.Tables.size() && t.JoinTableAlias.empty(); ++e) {
      // Earlier tables are tried in order, and for each the new table's catalog fields in order.
      // The first field the earlier table also has gives the join "f=f" and ends both loops. A
      // catalog error here aborts the whole Edit, which then shows it.
      for (const TCatalogField& f : catalog.Fields(table)) {
        if (catalog.FindField(d.Tables[e].TableName, f.FieldName) != nullptr) {
          t.JoinTableAlias = d.Tables[e].SQLAlias();
          t.JoinFields = {f.FieldName + "=" + f.FieldName};
          break;
        }
      }
    }
    // True only when earlier tables exist and none shares a field; the first table needs no join.
    unjoined = !d.Tables.empty() && t.JoinTableAlias.empty();
    d.Tables.push_back(std::move(t));
  });
  if (unjoined) {
    ShowInfo(tr("Choose how %1 joins the tables before it (Tables page).").arg(item->text(0)));
  }
}

// The caption and data type come from the catalog when it knows the field. A catalog error is
// shown, but the field is still added with its name only. A field already selected without an
// aggregate is not added twice; one selected only with an aggregate can be added again without
// one.
void TDataQueryBuilder::AddField(const std::string& alias, const std::string& field) {
  TQueryField f;
  f.TableAlias = alias;
  f.FieldName = field;
  if (catalog_ != nullptr) {
    try {
      if (const TCatalogField* c = catalog_->FindField(TableNameOf(alias), field)) {
        f.FieldAlias = c->FieldAlias;
        f.DataType = c->DataType;
      }
    } catch (const Exception& e) {
      ShowError(ShownMessage(e.Message()));
    }
  }
  Edit(tr("Add field"), [f](TQueryDefinition& d) {
    for (const TQueryField& have : d.Fields) {
      if (SameText(have.TableAlias, f.TableAlias) && SameText(have.FieldName, f.FieldName) &&
          have.Aggregate == TdaAggregate::agNone) {
        return;  // selected already
      }
    }
    d.Fields.push_back(f);
  });
}

// Enables Replace and Remove for a valid row and, outside a refresh, copies that criterion into
// the editor. A field no longer offered leaves the field combo as it was.
void TDataQueryBuilder::ShowCriterion(int row) {
  const bool has = row >= 0 && row < static_cast<int>(shown_.Criteria.size());
  replace_criterion_->setEnabled(has);
  remove_criterion_->setEnabled(has);
  if (!has || refreshing_) return;
  const TQueryCriterion& c = shown_.Criteria[static_cast<size_t>(row)];
  criterion_connective_->setCurrentIndex(c.Connective == TdaConnective::ccOr ? 1 : 0);
  const int field =
      criterion_field_->findData(QVariantList{Bytes(c.TableAlias), Bytes(c.FieldName)});
  if (field >= 0) criterion_field_->setCurrentIndex(field);
  criterion_operator_->setCurrentIndex(criterion_operator_->findData(static_cast<int>(c.Operator)));
  QStringList values;
  for (const std::string& v : c.Values) values << Text(v);
  criterion_value_->setText(values.join(QStringLiteral("; ")));
}

// Builds a criterion from the editor, then replaces the shown criterion at replace when that index
// is valid or appends it otherwise.
void TDataQueryBuilder::AddCriterion(int replace) {
  const QVariantList field = criterion_field_->currentData().toList();
  if (field.size() != 2) {
    ShowError(tr("Choose the field the criterion tests."));
    return;
  }
  TQueryCriterion c;
  c.TableAlias = BytesOf(field[0]);
  c.FieldName = BytesOf(field[1]);
  c.Operator = static_cast<TdaCriteriaOperator>(criterion_operator_->currentData().toInt());
  c.Connective =
      criterion_connective_->currentIndex() == 1 ? TdaConnective::ccOr : TdaConnective::ccAnd;
  const int count = OperatorValueCount(c.Operator);
  try {
    const std::string value = ToPlatform(criterion_value_->text());
    // With one value the whole text is kept, ';' included; other counts split at ';'. For between,
    // "10; 20" gives two values and passes, while "10" alone fails with the between message. A
    // list needs at least one value.
    if (count == 1) {
      c.Values = {value};
    } else if (count != 0) {
      c.Values = SplitTrimmed(value, ';');
    }
    if ((count > 0 && static_cast<int>(c.Values.size()) != count) ||
        (count < 0 && c.Values.empty())) {
      ShowError(count == 2 ? tr("Between takes two values: low; high.")
                           : tr("Give at least one value."));
      return;
    }
    // The catalog's type is taken only when it is known; otherwise the criterion keeps the type it
    // was created with.
    if (catalog_ != nullptr) {
      const TCatalogField* f = catalog_->FindField(TableNameOf(c.TableAlias), c.FieldName);
      if (f != nullptr && f->DataType != TppDataType::dtNotKnown) c.DataType = f->DataType;
    }
  } catch (const Exception& e) {
    ShowError(ShownMessage(e.Message()));
    return;
  }
  // A pattern is text whatever the field holds.
  if (c.Operator == TdaCriteriaOperator::coLike || c.Operator == TdaCriteriaOperator::coNotLike) {
    c.DataType = TppDataType::dtString;
  }
  const bool replacing = replace >= 0 && replace < static_cast<int>(shown_.Criteria.size());
  Edit(replacing ? tr("Change criterion") : tr("Add criterion"),
       [c, replace, replacing](TQueryDefinition& d) {
         if (replacing && replace < static_cast<int>(d.Criteria.size())) {
           d.Criteria[static_cast<size_t>(replace)] = c;
         } else {
           d.Criteria.push_back(c);
         }
       });
  criterion_value_->clear();
}

// Parses "a = b, c=d" into "a=b" and "c=d". A part without '=' rejects the whole entry and changes
// nothing; an empty entry gives no pairs. The join is then written to the table with the current
// row's alias.
void TDataQueryBuilder::ApplyJoin() {
  QTreeWidgetItem* item = query_tables_->currentItem();
  if (item == nullptr) return;
  const std::string alias = BytesOf(item->data(0, Qt::UserRole));
  const std::string join_alias = BytesOf(join_table_->currentData());
  const auto type = static_cast<TdaJoinType>(join_type_->currentIndex());
  std::vector<std::string> pairs;
  try {
    for (const std::string& part : SplitTrimmed(ToPlatform(join_fields_->text()), ',')) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos) {
        ShowError(tr("Write each join as own_field = other_field: %1").arg(Text(part)));
        return;
      }
      pairs.push_back(Trimmed(part.substr(0, eq)) + "=" + Trimmed(part.substr(eq + 1)));
    }
  } catch (const Exception& e) {
    ShowError(ShownMessage(e.Message()));
    return;
  }
  Edit(tr("Join %1").arg(Text(alias)), [&](TQueryDefinition& d) {
    for (TQueryTable& t : d.Tables) {
      if (!SameText(t.SQLAlias(), alias)) continue;
      t.JoinTableAlias = join_alias;
      t.JoinType = type;
      t.JoinFields = pairs;
    }
  });
}

// Runs the view's query and lists its rows, up to kRunRows. On error the query is closed and the
// message shown. The wait cursor is restored either way.
void TDataQueryBuilder::Run() {
  TdaQueryDataView* view = View();
  if (view == nullptr) return;
  rows_->clear();
  rows_->setRowCount(0);
  rows_->setColumnCount(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    TTrialRun trial;
    view->PrepareQuery();
    TQuery& q = view->Query();
    q.Open();
    QStringList headers;
    for (int c = 0; c < q.FieldCount(); ++c) {
      const std::string& name = q.Fields().Fields(c).FieldName();
      QString header = Text(name);
      // A plain selected field's caption replaces the result column's name when its SQL alias, or
      // its field name if it has no alias, matches that name. Aggregated columns keep the name the
      // database gives.
      for (const TQueryField& f : shown_.Fields) {
        const bool same = SameText(f.SQLAlias.empty() ? f.FieldName : f.SQLAlias, name);
        if (same && f.Aggregate == TdaAggregate::agNone && !f.FieldAlias.empty()) {
          header = Text(f.FieldAlias);
        }
      }
      headers << header;
    }
    rows_->setColumnCount(static_cast<int>(headers.size()));
    rows_->setHorizontalHeaderLabels(headers);
    int row = 0;
    bool more = false;
    // One row past the limit is reached only to learn that more rows exist; it is not shown, and
    // "more" switches the status text.
    for (; !q.Eof(); q.Next()) {
      if (row == kRunRows) {
        more = true;
        break;
      }
      rows_->insertRow(row);
      for (int c = 0; c < q.FieldCount(); ++c) {
        const TField& f = q.Fields().Fields(c);
        auto* cell = new QTableWidgetItem(f.IsNull() ? tr("(null)") : Text(f.AsString()));
        if (f.IsNull()) cell->setForeground(Qt::gray);
        rows_->setItem(row, c, cell);
      }
      ++row;
    }
    q.Close();
    trial.Keep();
    rows_->resizeColumnsToContents();
    ShowInfo(more ? tr("The first %1 rows.").arg(kRunRows) : tr("%1 row(s).").arg(row));
  } catch (const Exception& e) {
    view->Query().Close();
    ShowError(ShownMessage(e.Message()));
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace zorv::gui
