// SPDX-License-Identifier: Apache-2.0
// The page setup dialog: a report's paper (a named size, or a custom width and height),
// orientation and margins, in millimetres. OK checks every value before the report changes,
// so a refused one (its message shown) leaves the setup as it was and the dialog open.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace zorv {
class TppReport;
}

namespace zorv::gui {

class TPageSetupDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPageSetupDialog)

 public:
  TPageSetupDialog(TppReport& report, QWidget* parent);

 private:
  void PaperChosen();
  void Accept();

  TppReport& report_;
  QComboBox* paper_ = nullptr;
  QDoubleSpinBox* paper_width_ = nullptr;
  QDoubleSpinBox* paper_height_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QDoubleSpinBox* margins_[4] = {};  // left, top, right, bottom
};

// Shows the dialog over report's printer setup; true when OK changed it (the caller lays the
// report out again), false when cancelled.
bool EditPageSetup(QWidget* parent, TppReport& report);

}  // namespace zorv::gui
