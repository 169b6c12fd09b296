// SPDX-License-Identifier: Apache-2.0
// TGroupDialog: what a new group breaks on (a field of the report's pipelines, or an
// expression of the report language) and its options: new page, keep together, reprint the
// header, reset the page number. OK is enabled once a break is given.
#pragma once

#include <QCoreApplication>
#include <QDialog>

#include "report/design/band_edits.h"
#include "report/design/report_fields.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

namespace zorv::gui {

class TGroupDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TGroupDialog)

 public:
  TGroupDialog(const std::vector<TReportPipeline>& pipelines, QWidget* parent);

  TGroupSettings Settings() const;

 private:
  void UpdateOk();

  QRadioButton* by_field_;
  QRadioButton* by_expression_;
  QComboBox* field_;
  QLineEdit* expression_;
  QCheckBox* new_page_;
  QCheckBox* keep_together_;
  QCheckBox* reprint_;
  QCheckBox* reset_page_no_;
  QDialogButtonBox* buttons_;
};

}  // namespace zorv::gui
