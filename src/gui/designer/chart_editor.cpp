// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/chart_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/exception.h"
#include "gui/designer/design_drawing.h"
#include "gui/qt_text.h"
#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/chart/chart_ops.h"
#include "report/dataview/data_pipeline.h"

namespace zorv::gui {

namespace {

// The preview's size: the chart's own proportions in a box about 90 by 60 mm.
constexpr render::TMicrons kPreviewWidth = 120000;

}  // namespace

// The copy is created through the chart's own class type, so it is the same kind of chart; every
// edit in the dialog goes to the copy, and the chart passed in is left untouched.
TChartEditor::TChartEditor(const TppChart& chart, QWidget* parent)
    : QDialog(parent), copy_(static_cast<TppChart*>(chart.ClassType().Create(nullptr))) {
  copy_->SetWidthMicrons(chart.WidthMicrons());
  copy_->SetHeightMicrons(chart.HeightMicrons());
  // The size is copied explicitly before Assign; Redraw reads it to give the preview the chart's
  // proportions.
  copy_->Assign(chart);
  setObjectName(QStringLiteral("ChartEditor"));
  setWindowTitle(tr("Chart %1").arg(FromPlatform(chart.Name())));

  // Each edit made this way stores every chart-level setting and redraws, except while loading_ is
  // set during the initial fill.
  auto line = [this](const char* name, const QString& accessible) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (!loading_) StoreChart();
    });
    return edit;
  };
  // Check boxes follow the same pattern as line edits: each toggle stores the whole chart unless
  // loading_ is set.
  auto check = [this](const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    connect(box, &QCheckBox::toggled, this, [this] {
      if (!loading_) StoreChart();
    });
    return box;
  };
  title_ = line("Title", tr("Chart title"));
  left_title_ = line("LeftAxisTitle", tr("Value axis title"));
  bottom_title_ = line("BottomAxisTitle", tr("Label axis title"));
  axis_format_ = line("AxisFormat", tr("Axis number format"));
  value_format_ = line("ValueFormat", tr("Value label format"));
  legend_ = check("ShowLegend", tr("&Legend"));
  values_ = check("ShowValues", tr("&Value labels"));
  grid_ = check("ShowGridLines", tr("&Gridlines"));
  stacked_ = check("Stacked", tr("&Stacked bars"));

  auto* chart_box = new QGroupBox(tr("Chart"), this);
  auto* chart_form = new QFormLayout(chart_box);
  chart_form->addRow(tr("&Title:"), title_);
  chart_form->addRow(tr("Value &axis title:"), left_title_);
  chart_form->addRow(tr("Label a&xis title:"), bottom_title_);
  chart_form->addRow(tr("Axis &format:"), axis_format_);
  chart_form->addRow(tr("Value label f&ormat:"), value_format_);
  auto* checks = new QHBoxLayout;
  for (QCheckBox* box : {legend_, values_, grid_, stacked_}) checks->addWidget(box);
  chart_form->addRow(checks);

  series_list_ = new QListWidget(this);
  series_list_->setObjectName(QStringLiteral("SeriesList"));
  series_list_->setAccessibleName(tr("Series"));
  add_series_ = new QPushButton(tr("A&dd series"), this);
  add_series_->setObjectName(QStringLiteral("AddSeries"));
  add_series_->setAccessibleName(tr("Add series"));
  delete_series_ = new QPushButton(tr("Remo&ve series"), this);
  delete_series_->setObjectName(QStringLiteral("DeleteSeries"));
  delete_series_->setAccessibleName(tr("Remove series"));
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("SeriesType"));
  kind_->setAccessibleName(tr("Series kind"));
  // The combo's index is cast straight to TppChartSeriesType, so these captions must keep the
  // enum's order.
  for (const QString& k :
       {tr("Bars"), tr("Horizontal bars"), tr("Line"), tr("Area"), tr("Points"), tr("Pie")}) {
    kind_->addItem(k);
  }
  series_title_ = new QLineEdit(this);
  series_title_->setObjectName(QStringLiteral("SeriesTitle"));
  series_title_->setAccessibleName(tr("Series title"));
  label_field_ = new QComboBox(this);
  label_field_->setObjectName(QStringLiteral("LabelField"));
  label_field_->setAccessibleName(tr("Label field"));
  label_field_->setEditable(true);
  value_field_ = new QComboBox(this);
  value_field_->setObjectName(QStringLiteral("ValueField"));
  value_field_->setAccessibleName(tr("Value field"));
  value_field_->setEditable(true);
  // An expression over the row, read instead of the field when given.
  label_expression_ = new QLineEdit(this);
  label_expression_->setObjectName(QStringLiteral("LabelExpression"));
  label_expression_->setAccessibleName(tr("Label expression"));
  label_expression_->setPlaceholderText(tr("instead of the field, e.g. 'No. ' + customer"));
  value_expression_ = new QLineEdit(this);
  value_expression_->setObjectName(QStringLiteral("ValueExpression"));
  value_expression_->setAccessibleName(tr("Value expression"));
  value_expression_->setPlaceholderText(tr("instead of the field, e.g. qty * price"));
  // The field combos are filled once from the copy's pipeline and are editable, so a name that is
  // not in the pipeline can still be typed.
  if (TppDataPipeline* pipeline = copy_->SeriesPipeline()) {
    for (int i = 0; i < pipeline->FieldCount(); ++i) {
      label_field_->addItem(FromPlatform(pipeline->FieldName(i)));
      value_field_->addItem(FromPlatform(pipeline->FieldName(i)));
    }
  }
  aggregate_ = new QComboBox(this);
  aggregate_->setObjectName(QStringLiteral("Aggregate"));
  aggregate_->setAccessibleName(tr("Aggregation per label"));
  // Like the kind combo, these captions must follow the order of TppChartAggregate, because the
  // index is cast to it.
  for (const QString& a : {tr("Sum"), tr("Count"), tr("Average"), tr("Each row")}) {
    aggregate_->addItem(a);
  }
  points_ = new QPlainTextEdit(this);
  points_->setObjectName(QStringLiteral("Points"));
  points_->setAccessibleName(tr("Points, one label = value per line"));
  points_->setTabChangesFocus(true);

  // A data-aware chart shows the field, expression and aggregation rows and hides the points box;
  // any other chart does the reverse, but the hidden widgets still exist and StoreSeries still
  // reads them.
  const bool data_aware = copy_->InheritsFrom(TppDBChart::StaticClass());
  auto* series_box = new QGroupBox(tr("Series"), this);
  auto* series_layout = new QVBoxLayout(series_box);
  series_layout->addWidget(series_list_);
  auto* buttons_row = new QHBoxLayout;
  buttons_row->addWidget(add_series_);
  buttons_row->addWidget(delete_series_);
  series_layout->addLayout(buttons_row);
  auto* series_form = new QFormLayout;
  series_form->addRow(tr("&Kind:"), kind_);
  series_form->addRow(tr("Series t&itle:"), series_title_);
  if (data_aware) {
    series_form->addRow(tr("La&bel field:"), label_field_);
    series_form->addRow(tr("Label &expression:"), label_expression_);
    series_form->addRow(tr("Val&ue field:"), value_field_);
    series_form->addRow(tr("Value expressio&n:"), value_expression_);
    series_form->addRow(tr("A&ggregation:"), aggregate_);
    points_->hide();
  } else {
    series_form->addRow(tr("&Points (label = value):"), points_);
    label_field_->hide();
    value_field_->hide();
    label_expression_->hide();
    value_expression_->hide();
    aggregate_->hide();
  }
  series_layout->addLayout(series_form);

  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("ChartPreview"));
  preview_->setAccessibleName(tr("Chart preview"));
  preview_->setMinimumSize(320, 220);
  preview_->setAlignment(Qt::AlignCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* settings = new QVBoxLayout;
  settings->addWidget(chart_box);
  settings->addWidget(series_box);
  auto* top = new QHBoxLayout;
  top->addLayout(settings, 1);
  top->addWidget(preview_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  connect(series_list_, &QListWidget::currentRowChanged, this, [this] { ShowSeries(); });
  connect(add_series_, &QPushButton::clicked, this, [this] {
    TppChartSeries& s = copy_->AddSeries();
    // A new series takes the first series' type when there are other series, so mixed kinds are
    // not introduced by accident.
    if (copy_->SeriesCount() > 1) s.SetSeriesType(copy_->Series(0).SeriesType());
    FillSeriesList();
    // Selecting the new row fires currentRowChanged, which loads the series into the controls.
    series_list_->setCurrentRow(copy_->SeriesCount() - 1);
    Redraw();
  });
  connect(delete_series_, &QPushButton::clicked, this, [this] {
    const int row = series_list_->currentRow();
    if (row < 0 || row >= copy_->SeriesCount()) return;
    copy_->DeleteSeries(row);
    FillSeriesList();
    // After the last row is deleted, the selection moves to the row above; deleting the only
    // series leaves -1, which disables the series controls.
    series_list_->setCurrentRow(std::min(row, copy_->SeriesCount() - 1));
    Redraw();
  });
  auto series_changed = [this] {
    if (!loading_) StoreSeries();
  };
  // Any change to a series control stores the whole current series from all of its controls.
  connect(kind_, &QComboBox::currentIndexChanged, this, series_changed);
  connect(aggregate_, &QComboBox::currentIndexChanged, this, series_changed);
  connect(series_title_, &QLineEdit::textChanged, this, series_changed);
  connect(label_field_, &QComboBox::currentTextChanged, this, series_changed);
  connect(value_field_, &QComboBox::currentTextChanged, this, series_changed);
  connect(label_expression_, &QLineEdit::textChanged, this, series_changed);
  connect(value_expression_, &QLineEdit::textChanged, this, series_changed);
  connect(points_, &QPlainTextEdit::textChanged, this, series_changed);

  // loading_ stops the setText and setChecked signals below from calling StoreChart while the
  // controls are still only partly filled.
  loading_ = true;
  title_->setText(FromPlatform(copy_->Title()));
  left_title_->setText(FromPlatform(copy_->LeftAxisTitle()));
  bottom_title_->setText(FromPlatform(copy_->BottomAxisTitle()));
  axis_format_->setText(FromPlatform(copy_->AxisFormat()));
  value_format_->setText(FromPlatform(copy_->ValueFormat()));
  legend_->setChecked(copy_->ShowLegend());
  values_->setChecked(copy_->ShowValues());
  grid_->setChecked(copy_->ShowGridLines());
  stacked_->setChecked(copy_->Stacked());
  loading_ = false;
  FillSeriesList();
  // With no series, row -1 is selected, so ShowSeries disables the series controls.
  series_list_->setCurrentRow(copy_->SeriesCount() > 0 ? 0 : -1);
  ShowSeries();
  Redraw();
}

TChartEditor::~TChartEditor() = default;

void TChartEditor::FillSeriesList() {
  loading_ = true;
  series_list_->clear();
  for (int i = 0; i < copy_->SeriesCount(); ++i) {
    const std::string& title = copy_->Series(i).Title();
    // An untitled series is listed by its one-based position, such as "Series 1".
    series_list_->addItem(title.empty() ? tr("Series %1").arg(i + 1) : FromPlatform(title));
  }
  loading_ = false;
}

void TChartEditor::ShowSeries() {
  const int row = series_list_->currentRow();
  const bool have = row >= 0 && row < copy_->SeriesCount();
  // Without a current series, every series control and the remove button are disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{
           kind_, series_title_, label_field_, value_field_, label_expression_, value_expression_,
           aggregate_, points_, delete_series_}) {
    w->setEnabled(have);
  }
  if (!have) return;
  const TppChartSeries& s = copy_->Series(row);
  loading_ = true;
  // The enum's integer value is used directly as the combo index.
  kind_->setCurrentIndex(static_cast<int>(s.SeriesType()));
  series_title_->setText(FromPlatform(s.Title()));
  label_field_->setCurrentText(FromPlatform(s.LabelField()));
  value_field_->setCurrentText(FromPlatform(s.ValueField()));
  label_expression_->setText(FromPlatform(s.LabelExpression()));
  value_expression_->setText(FromPlatform(s.ValueExpression()));
  aggregate_->setCurrentIndex(static_cast<int>(s.Aggregate()));
  QStringList lines;
  // One line is written per index up to the longer of the two lists, with the missing side left
  // blank: labels {A, B} and values {1} become "A = 1" and "B = ".
  const int n = std::max(s.Labels().Count(), s.Values().Count());
  for (int i = 0; i < n; ++i) {
    const QString label = i < s.Labels().Count() ? FromPlatform(s.Labels().Strings(i)) : QString();
    const QString value = i < s.Values().Count() ? FromPlatform(s.Values().Strings(i)) : QString();
    lines << label + QStringLiteral(" = ") + value;
  }
  points_->setPlainText(lines.join(QLatin1Char('\n')));
  loading_ = false;
}

void TChartEditor::StoreSeries() {
  const int row = series_list_->currentRow();
  if (row < 0 || row >= copy_->SeriesCount()) return;
  TppChartSeries& s = copy_->Series(row);
  // currentIndex is -1 when nothing is selected, so it is raised to 0 before the cast.
  s.SetSeriesType(static_cast<TppChartSeriesType>(std::max(kind_->currentIndex(), 0)));
  s.SetTitle(ToPlatform(series_title_->text()));
  s.SetLabelField(ToPlatform(label_field_->currentText()));
  s.SetValueField(ToPlatform(value_field_->currentText()));
  s.SetLabelExpression(ToPlatform(label_expression_->text()));
  s.SetValueExpression(ToPlatform(value_expression_->text()));
  s.SetAggregate(static_cast<TppChartAggregate>(std::max(aggregate_->currentIndex(), 0)));
  // Only a chart that is not data-aware keeps typed points, and its labels and values are rebuilt
  // from the whole text each time.
  if (!copy_->InheritsFrom(TppDBChart::StaticClass())) {
    s.Labels().Clear();
    s.Values().Clear();
    for (const QString& line : points_->toPlainText().split(QLatin1Char('\n'))) {
      if (line.trimmed().isEmpty()) continue;
      // The line is split at the last '=', so a label may contain '=': "a=b = 5" gives label "a=b"
      // and value "5"; a line with no '=' gives a label with an empty value, and blank lines are
      // skipped.
      const qsizetype at = line.lastIndexOf(QLatin1Char('='));
      s.Labels().Add(ToPlatform((at < 0 ? line : line.left(at)).trimmed()));
      s.Values().Add(ToPlatform(at < 0 ? QString() : line.mid(at + 1).trimmed()));
    }
  }
  // The list caption is updated in place rather than refilled, so the current row is kept.
  if (QListWidgetItem* item = series_list_->item(row)) {
    item->setText(s.Title().empty() ? tr("Series %1").arg(row + 1) : FromPlatform(s.Title()));
  }
  Redraw();
}

void TChartEditor::StoreChart() {
  copy_->SetTitle(ToPlatform(title_->text()));
  copy_->SetLeftAxisTitle(ToPlatform(left_title_->text()));
  copy_->SetBottomAxisTitle(ToPlatform(bottom_title_->text()));
  copy_->SetAxisFormat(ToPlatform(axis_format_->text()));
  copy_->SetValueFormat(ToPlatform(value_format_->text()));
  copy_->SetShowLegend(legend_->isChecked());
  copy_->SetShowValues(values_->isChecked());
  copy_->SetShowGridLines(grid_->isChecked());
  copy_->SetStacked(stacked_->isChecked());
  Redraw();
}

void TChartEditor::Redraw() {
  const render::TMicrons width = kPreviewWidth;
  // The height keeps the chart's proportions: a chart 180000 by 90000 gives a preview 120000 by
  // 60000, and a zero width falls back to two thirds, 80000.
  const render::TMicrons height =
      copy_->WidthMicrons() > 0
          ? static_cast<render::TMicrons>(static_cast<double>(width) * copy_->HeightMicrons() /
                                          copy_->WidthMicrons())
          : width * 2 / 3;
  std::vector<render::TDrawOp> ops;
  try {
    TppChartData points(*copy_);
    points.UseSamplePoints();
    // The preview's points come from UseSamplePoints on a TppChartData built from the copy.
    AppendChartOps(*copy_, points, {0, 0, width, height}, ops);
    // A successful draw clears any error tooltip left from before.
    preview_->setToolTip(QString());
  } catch (const Exception& e) {
    // A typed-in value that is not a number, an expression that does not compile: the preview
    // says so until it is mended.
    preview_->setToolTip(ShownMessage(e.Message()));
  }
  // The pixmap is drawn even after an exception, using whatever operations were added before it
  // was thrown.
  preview_->setPixmap(QPixmap::fromImage(DrawOps(std::move(ops), width, height, 0.7, true)));
}

}  // namespace zorv::gui
