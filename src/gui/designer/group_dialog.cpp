// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/group_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace zorv::gui {

// Each combo entry shows "pipeline caption.field caption", while its item data holds the field
// name that Settings returns.
TGroupDialog::TGroupDialog(const std::vector<TReportPipeline>& pipelines, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("GroupDialog"));
  setWindowTitle(tr("New group"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  by_field_ = new QRadioButton(tr("Break on a &field"), this);
  by_field_->setObjectName(QStringLiteral("ByField"));
  by_field_->setAccessibleName(tr("Break on a field"));
  field_ = new QComboBox(this);
  field_->setObjectName(QStringLiteral("BreakField"));
  field_->setAccessibleName(tr("Break field"));
  // Fields of every pipeline go into one combo, in the order the pipelines and fields are given.
  for (const TReportPipeline& p : pipelines) {
    for (const TReportField& f : p.Fields) {
      field_->addItem(QStringLiteral("%1.%2").arg(FromPlatform(p.Caption), FromPlatform(f.Caption)),
                      FromPlatform(f.Name));
    }
  }
  by_expression_ = new QRadioButton(tr("Break on an &expression"), this);
  by_expression_->setObjectName(QStringLiteral("ByExpression"));
  by_expression_->setAccessibleName(tr("Break on an expression"));
  expression_ = new QLineEdit(this);
  expression_->setObjectName(QStringLiteral("BreakExpression"));
  expression_->setAccessibleName(tr("Break expression"));
  form->addRow(by_field_, field_);
  form->addRow(by_expression_, expression_);
  layout->addLayout(form);
  // The accessible name drops the "&" mnemonic marker from the shown text.
  auto option = [&](const char* name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    layout->addWidget(box);
    return box;
  };
  new_page_ = option("NewPage", tr("Start a &new page"));
  keep_together_ = option("KeepTogether", tr("&Keep the group together"));
  reprint_ = option("ReprintHeader", tr("&Reprint the header on each page"));
  reset_page_no_ = option("ResetPageNo", tr("Reset the &page number"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Ok"));
  buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The two radio buttons share a parent and exclude each other, so this one signal fires on a
  // switch in either direction.
  connect(by_field_, &QRadioButton::toggled, this, [this] { UpdateOk(); });
  // Typing a non-empty expression switches to expression mode. Clearing it does not switch back,
  // but it still updates OK.
  connect(expression_, &QLineEdit::textChanged, this, [this] {
    if (!expression_->text().isEmpty()) by_expression_->setChecked(true);
    UpdateOk();
  });
  // Picking a field from the combo switches to field mode.
  connect(field_, &QComboBox::activated, this, [this] { by_field_->setChecked(true); });
  // With no fields at all, field mode is disabled and an expression is the only way to break.
  if (field_->count() > 0) {
    by_field_->setChecked(true);
  } else {
    by_field_->setEnabled(false);
    field_->setEnabled(false);
    by_expression_->setChecked(true);
  }
  // Sets OK for the starting mode. Before this, no signal has run UpdateOk.
  UpdateOk();
}

// In field mode OK needs a current combo entry. In expression mode it needs text that is not only
// spaces.
void TGroupDialog::UpdateOk() {
  const bool ok = by_field_->isChecked() ? field_->currentIndex() >= 0
                                         : !expression_->text().trimmed().isEmpty();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

// The break name is the field name from the combo's item data, or the trimmed expression,
// converted to platform text.
TGroupSettings TGroupDialog::Settings() const {
  TGroupSettings s;
  if (by_field_->isChecked()) {
    s.BreakType = TppGroupBreakType::btDataField;
    s.BreakName = ToPlatform(field_->currentData().toString());
  } else {
    s.BreakType = TppGroupBreakType::btCustomField;
    s.BreakName = ToPlatform(expression_->text().trimmed());
  }
  s.NewPage = new_page_->isChecked();
  s.KeepTogether = keep_together_->isChecked();
  s.ReprintHeader = reprint_->isChecked();
  s.ResetPageNo = reset_page_no_->isChecked();
  return s;
}

}  // namespace zorv::gui
