// SPDX-License-Identifier: Apache-2.0

#include "gui/page_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/printer_setup.h"
#include "report/report.h"

namespace zorv::gui {

namespace {

// Edits a report's printer setup, which keeps lengths in micrometres, through millimetre spin
// boxes with one decimal. The constructor fills the paper list (each named size, then a custom
// entry), the orientation buttons and four margin boxes from the setup. It ends by calling
// PaperChosen to fit the size boxes to the selected paper, and each later choice in the list calls
// it again. Accept builds the new setup on a copy and checks the margins against the page. Only
// then does it assign the copy to the report and close the dialog.
constexpr double kMicronsPerMm = 1000;

// One decimal in millimetres is 100 micrometres; the range starts at 0, so no negative length can
// be typed.
QDoubleSpinBox* MillimetreBox(QWidget* parent, const char* name, const QString& accessible,
                              double max) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(accessible);
  box->setDecimals(1);
  box->setRange(0, max);
  box->setSuffix(QStringLiteral(" mm"));
  return box;
}

TMicrons Microns(const QDoubleSpinBox* box) {
  // Rounds to the nearest micrometre, so a typed 12.3 mm gives 12300 even when the double is
  // slightly below it.
  return static_cast<TMicrons>(std::lround(box->value() * kMicronsPerMm));
}

}  // namespace

TPageSetupDialog::TPageSetupDialog(TppReport& report, QWidget* parent)
    : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("PageSetupDialog"));
  setWindowTitle(tr("Page setup of %1").arg(FromPlatform(report.Name())));
  const TppPrinterSetup& setup = report.PrinterSetup();

  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("Paper"));
  paper_->setAccessibleName(tr("Paper"));
  for (const TppPaperSize& p : PaperSizes()) {
    paper_->addItem(tr("%1 (%2 x %3 mm)")
                        .arg(QString::fromLatin1(p.Name))
                        .arg(p.Width / kMicronsPerMm)
                        .arg(p.Height / kMicronsPerMm),
                    QString::fromLatin1(p.Name));
  }
  // The last entry is the custom size, whose data is kCustomPaperName.
  paper_->addItem(tr("Custom size"), QString::fromLatin1(kCustomPaperName));
  const int named = paper_->findData(QString::fromStdString(setup.PaperName()));
  // A stored paper name that no entry holds selects the last entry, the custom size.
  paper_->setCurrentIndex(named >= 0 ? named : paper_->count() - 1);
  paper_width_ = MillimetreBox(this, "PaperWidth", tr("Paper width"), 5000);
  paper_height_ = MillimetreBox(this, "PaperHeight", tr("Paper height"), 5000);
  // The boxes start at the stored size; for a named paper, PaperChosen replaces it with that
  // paper's size at the end of the constructor.
  paper_width_->setValue(setup.PaperWidthMicrons() / kMicronsPerMm);
  paper_height_->setValue(setup.PaperHeightMicrons() / kMicronsPerMm);
  // activated fires only on a user's choice, not on setCurrentIndex, which is why the constructor
  // calls PaperChosen itself.
  connect(paper_, &QComboBox::activated, this, [this] { PaperChosen(); });

  portrait_ = new QRadioButton(tr("&Portrait"), this);
  portrait_->setObjectName(QStringLiteral("Portrait"));
  landscape_ = new QRadioButton(tr("&Landscape"), this);
  landscape_->setObjectName(QStringLiteral("Landscape"));
  (setup.Orientation() == TppPrinterOrientation::poLandscape ? landscape_ : portrait_)
      ->setChecked(true);

  // These arrays and margins_ share one order (left, top, right, bottom), which the form rows and
  // Accept also index by.
  const char* names[] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"};
  const QString captions[] = {tr("Left margin"), tr("Top margin"), tr("Right margin"),
                              tr("Bottom margin")};
  const TMicrons values[] = {setup.MarginLeftMicrons(), setup.MarginTopMicrons(),
                             setup.MarginRightMicrons(), setup.MarginBottomMicrons()};
  for (int i = 0; i < 4; ++i) {
    margins_[i] = MillimetreBox(this, names[i], captions[i], 500);
    margins_[i]->setValue(values[i] / kMicronsPerMm);
  }

  auto* paper_form = new QFormLayout;
  paper_form->addRow(tr("P&aper:"), paper_);
  paper_form->addRow(tr("&Width:"), paper_width_);
  paper_form->addRow(tr("&Height:"), paper_height_);
  auto* paper_group = new QGroupBox(tr("Paper"), this);
  paper_group->setLayout(paper_form);
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  auto* orientation_group = new QGroupBox(tr("Orientation"), this);
  orientation_group->setLayout(orientation);
  auto* margin_form = new QFormLayout;
  margin_form->addRow(tr("L&eft:"), margins_[0]);
  margin_form->addRow(tr("&Top:"), margins_[1]);
  margin_form->addRow(tr("&Right:"), margins_[2]);
  margin_form->addRow(tr("&Bottom:"), margins_[3]);
  auto* margin_group = new QGroupBox(tr("Margins"), this);
  margin_group->setLayout(margin_form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK runs Accept, which closes the dialog only when every value passes; Cancel rejects at once
  // and leaves the setup untouched.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(paper_group);
  layout->addWidget(orientation_group);
  layout->addWidget(margin_group);
  layout->addWidget(buttons);
  PaperChosen();
}

// Called from the constructor and on each user choice in the paper list; the chosen entry's data
// is the paper name it looks up.
void TPageSetupDialog::PaperChosen() {
  // A named paper has its size; only a custom one takes a typed width and height.
  const std::string name = paper_->currentData().toString().toStdString();
  const TppPaperSize* paper = FindPaperSize(name);
  if (paper != nullptr) {
    paper_width_->setValue(paper->Width / kMicronsPerMm);
    paper_height_->setValue(paper->Height / kMicronsPerMm);
  }
  // A named paper disables both boxes, so their values stay that paper's size.
  paper_width_->setEnabled(paper == nullptr);
  paper_height_->setEnabled(paper == nullptr);
}

// The body runs inside Guarded; a throw skips accept(), so a refused value leaves the dialog open.
void TPageSetupDialog::Accept() {
  Guarded(this, [&] {
    // On a copy first: a refused value leaves the report's setup as it was.
    TppPrinterSetup setup;
    setup.Assign(report_.PrinterSetup());
    setup.SetPaperName(paper_->currentData().toString().toStdString());
    // Only a paper name that FindPaperSize does not know takes the typed width and height.
    if (FindPaperSize(setup.PaperName()) == nullptr) {
      setup.SetPaperWidthMicrons(Microns(paper_width_));
      setup.SetPaperHeightMicrons(Microns(paper_height_));
    }
    setup.SetOrientation(landscape_->isChecked() ? TppPrinterOrientation::poLandscape
                                                 : TppPrinterOrientation::poPortrait);
    setup.SetMarginLeftMicrons(Microns(margins_[0]));
    setup.SetMarginTopMicrons(Microns(margins_[1]));
    setup.SetMarginRightMicrons(Microns(margins_[2]));
    setup.SetMarginBottomMicrons(Microns(margins_[3]));
    // Example: a 210 mm wide page with left and right margins of 105 mm each gives 210000, which
    // is not below 210000, so it is refused.
    if (setup.MarginLeftMicrons() + setup.MarginRightMicrons() >= setup.PageWidthMicrons() ||
        setup.MarginTopMicrons() + setup.MarginBottomMicrons() >= setup.PageHeightMicrons()) {
      // Integer division shows whole millimetres: 215900 micrometres prints as 215.
      throw EConvertError(Format(N_("The margins leave no room to print on a page of %d x %d mm"),
                                 setup.PageWidthMicrons() / 1000,
                                 setup.PageHeightMicrons() / 1000));
    }
    // The report's own setup changes only here, after every check has passed.
    report_.PrinterSetup().Assign(setup);
    accept();
  });
}

// The dialog lives on the stack for one exec; application modality blocks every other window until
// it closes.
bool EditPageSetup(QWidget* parent, TppReport& report) {
  TPageSetupDialog dialog(report, parent);
  dialog.setWindowModality(Qt::ApplicationModal);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zorv::gui
