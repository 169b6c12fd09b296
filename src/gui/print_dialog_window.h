// SPDX-License-Identifier: Apache-2.0
// TPrintDialogWindow: the print dialog model shown as a dialog: the CUPS printers (the
// system's default, or the one the model names, selected), copies, all pages or a range,
// collate. With no printer the dialog says so, why OK is unavailable and what to do instead.
// OK writes the choices into the model (a refused value shows its message and
// keeps the dialog open) and closes with mrOk; Cancel and Esc close with mrCancel.
#pragma once

#include <QCoreApplication>
#include <QDialog>

#include "report/report_types.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace zorv {
class TPrintDialog;
}

namespace zorv::gui {

class TPrintDialogWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPrintDialogWindow)

 public:
  TPrintDialogWindow(TPrintDialog& dialog, TppLanguage language);
  // Shows the dialog modally; the model's result.
  int Run();

 private:
  void Accept();

  TPrintDialog& dialog_;
  QComboBox* printer_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QRadioButton* all_pages_ = nullptr;
  QRadioButton* page_range_ = nullptr;
  QSpinBox* from_page_ = nullptr;
  QSpinBox* to_page_ = nullptr;
  QCheckBox* collate_ = nullptr;
};

}  // namespace zorv::gui
