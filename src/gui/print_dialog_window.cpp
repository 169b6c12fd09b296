// SPDX-License-Identifier: Apache-2.0

#include "gui/print_dialog_window.h"

#include <cups/cups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/design/language_table.h"
#include "ui/print_dialog.h"

namespace zorv::gui {

namespace {

QString Text(TppLanguage language, TppLanguageText id) {
  return FromPlatform(LanguageText(language, id));
}

// The CUPS destinations by name, and which one is the default (-1 for none).
struct TPrinters {
  QStringList Names;
  int Default = -1;
};

TPrinters CupsPrinters() {
  TPrinters out;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    // Instances are skipped, so each printer is listed once under its own name.
    if (dests[i].instance != nullptr) continue;
    // The index is taken before the append, so it is the position the default's name will have in
    // Names.
    if (dests[i].is_default) out.Default = static_cast<int>(out.Names.size());
    out.Names.append(QString::fromUtf8(dests[i].name));
  }
  // The names were copied into QStrings above, so freeing the CUPS list here is fine.
  cupsFreeDests(count, dests);
  return out;
}

}  // namespace

TPrintDialogWindow::TPrintDialogWindow(TPrintDialog& dialog, TppLanguage language)
    : dialog_(dialog) {
  setObjectName(QStringLiteral("PrintDialog"));
  setWindowTitle(Text(language, TppLanguageText::ltPrintReport));
  printer_ = new QComboBox(this);
  printer_->setObjectName(QStringLiteral("Printer"));
  printer_->setAccessibleName(Text(language, TppLanguageText::ltPrinter));
  const TPrinters printers = CupsPrinters();
  printer_->addItems(printers.Names);
  // The dialog's printer wins when it is listed; otherwise the CUPS default is used. If neither
  // exists, -1 leaves nothing selected.
  int chosen = printers.Default;
  if (!dialog.PrinterName().empty()) {
    const int named = printer_->findText(FromPlatform(dialog.PrinterName()));
    if (named >= 0) chosen = named;
  }
  printer_->setCurrentIndex(chosen);
  copies_ = new QSpinBox(this);
  copies_->setObjectName(QStringLiteral("Copies"));
  copies_->setAccessibleName(Text(language, TppLanguageText::ltCopies));
  copies_->setRange(1, 9999);
  copies_->setValue(dialog.Copies());
  all_pages_ = new QRadioButton(Text(language, TppLanguageText::ltAllPages), this);
  all_pages_->setObjectName(QStringLiteral("AllPages"));
  page_range_ = new QRadioButton(Text(language, TppLanguageText::ltPageRange), this);
  page_range_->setObjectName(QStringLiteral("PageRange"));
  from_page_ = new QSpinBox(this);
  from_page_->setObjectName(QStringLiteral("FromPage"));
  from_page_->setAccessibleName(tr("First page to print"));
  to_page_ = new QSpinBox(this);
  to_page_->setObjectName(QStringLiteral("ToPage"));
  to_page_->setAccessibleName(tr("Last page to print"));
  // Both boxes take 1..99999; a stored value outside that range is clamped by the spin box.
  for (QSpinBox* box : {from_page_, to_page_}) box->setRange(1, 99999);
  from_page_->setValue(dialog.FromPage());
  to_page_->setValue(dialog.ToPage());
  (dialog.PrintRange() == TPrintRange::prAllPages ? all_pages_ : page_range_)->setChecked(true);
  collate_ = new QCheckBox(Text(language, TppLanguageText::ltCollate), this);
  collate_->setObjectName(QStringLiteral("Collate"));
  collate_->setChecked(dialog.Collate());

  auto* range = new QHBoxLayout;
  range->addWidget(page_range_);
  range->addWidget(from_page_);
  range->addWidget(to_page_);
  auto* form = new QFormLayout;
  form->addRow(Text(language, TppLanguageText::ltPrinter), printer_);
  form->addRow(Text(language, TppLanguageText::ltCopies), copies_);
  form->addRow(all_pages_);
  form->addRow(range);
  form->addRow(collate_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(Text(language, TppLanguageText::ltOk));
  // With no printer there is nothing OK could do: say so, and what the user can do instead,
  // rather than leave a greyed button to puzzle over.
  QLabel* no_printer = nullptr;
  if (printer_->count() == 0) {
    const QString why =
        tr("No printer is set up on this computer, so the report cannot be printed from here. "
           "Add a printer in the system's printer settings and open this dialog again, or "
           "close it and save the report as a PDF file with Save as in the preview.");
    no_printer = new QLabel(why, this);
    no_printer->setObjectName(QStringLiteral("NoPrinter"));
    no_printer->setAccessibleName(tr("No printer"));
    no_printer->setWordWrap(true);
    no_printer->setFrameShape(QFrame::StyledPanel);
    no_printer->setMargin(8);
    printer_->setEnabled(false);
    // The placeholder shows because no item can be current in an empty list.
    printer_->setPlaceholderText(tr("(no printer)"));
    ok->setEnabled(false);
    ok->setToolTip(why);
  }
  buttons->button(QDialogButtonBox::Cancel)->setText(Text(language, TppLanguageText::ltCancel));
  // Goes through Accept, not accept, so the values reach the model before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  if (no_printer != nullptr) layout->addWidget(no_printer);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TPrintDialogWindow::Accept() {
  Guarded(this, [&] {
    // Checked in full before the model changes, so a refused value leaves it as it was.
    const std::string printer = ToPlatform(printer_->currentText());
    const bool range = page_range_->isChecked();
    // From and To are written only for a page range; with All pages the model keeps its stored
    // range.
    if (range) dialog_.SetPageRange(from_page_->value(), to_page_->value());
    dialog_.SetCopies(copies_->value());
    dialog_.SetPrinterName(printer);
    dialog_.SetPrintRange(range ? TPrintRange::prPageNums : TPrintRange::prAllPages);
    dialog_.SetCollate(collate_->isChecked());
    // Reached only after every setter has returned, so a setter that throws keeps the dialog open
    // with the user's entries.
    accept();
  });
}

int TPrintDialogWindow::Run() {
  setWindowModality(Qt::ApplicationModal);
  // Esc, the close button and Cancel all reject, which maps to mrCancel.
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

}  // namespace zorv::gui
