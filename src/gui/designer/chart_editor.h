// SPDX-License-Identifier: Apache-2.0
// TChartEditor: the dialog that edits a chart: its titles, legend, labels and formats, and its
// series (added, removed, each with its kind, title, fields and aggregation, or its typed-in
// points as "label = value" lines), on a copy of the chart drawn live beside the settings as
// it prints. Accepted, Result() is the chart as edited; the caller puts it in the report as
// one undoable step.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zorv {
class TppChart;
}

namespace zorv::gui {

class TChartEditor : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TChartEditor)

 public:
  // chart is read, not changed.
  TChartEditor(const TppChart& chart, QWidget* parent);
  ~TChartEditor() override;

  const TppChart& Result() const { return *copy_; }

  // Widgets, for tests that drive them.
  QLineEdit& TitleEdit() const { return *title_; }
  QListWidget& SeriesList() const { return *series_list_; }
  QPushButton& AddSeriesButton() const { return *add_series_; }
  QPushButton& DeleteSeriesButton() const { return *delete_series_; }
  QComboBox& KindBox() const { return *kind_; }
  QPlainTextEdit& PointsEdit() const { return *points_; }
  QLabel& Preview() const { return *preview_; }

 private:
  void ShowSeries();   // the current series' settings into its widgets
  void StoreSeries();  // the widgets into the current series
  void StoreChart();   // the chart's own settings from their widgets
  void Redraw();       // the preview of the copy
  void FillSeriesList();

  std::unique_ptr<TppChart> copy_;
  bool loading_ = false;
  QLineEdit* title_;
  QLineEdit* left_title_;
  QLineEdit* bottom_title_;
  QLineEdit* axis_format_;
  QLineEdit* value_format_;
  QCheckBox* legend_;
  QCheckBox* values_;
  QCheckBox* grid_;
  QCheckBox* stacked_;
  QListWidget* series_list_;
  QPushButton* add_series_;
  QPushButton* delete_series_;
  QComboBox* kind_;
  QLineEdit* series_title_;
  QComboBox* label_field_;
  QComboBox* value_field_;
  QLineEdit* label_expression_;
  QLineEdit* value_expression_;
  QComboBox* aggregate_;
  QPlainTextEdit* points_;
  QLabel* preview_;
};

}  // namespace zorv::gui
