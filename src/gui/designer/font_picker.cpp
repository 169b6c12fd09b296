// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/font_picker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zorv::gui {

// The suffix is cut only when " [" does not start the name and the name ends in "]". For example,
// "Nimbus Sans [urw]" becomes "Nimbus Sans", while "Sans" stays as it is. The set merges the
// families of different foundries into one entry.
QStringList FamiliesWithoutFoundries(const QStringList& families) {
  QSet<QString> kept;
  for (const QString& f : families) {
    const qsizetype bracket = f.lastIndexOf(QStringLiteral(" ["));
    // The family name alone finds the family whichever foundry made it.
    kept.insert(bracket > 0 && f.endsWith(QLatin1Char(']')) ? f.left(bracket) : f);
  }
  // The set has no order, so the list is sorted afterwards, ignoring case.
  QStringList out(kept.begin(), kept.end());
  out.sort(Qt::CaseInsensitive);
  return out;
}

TFontPicker::TFontPicker(const TFontChoice& initial, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FontPicker"));
  setWindowTitle(tr("Font"));
  setAccessibleName(tr("Font"));
  families_ = new QListWidget(this);
  families_->setObjectName(QStringLiteral("Families"));
  families_->setAccessibleName(tr("Font family"));
  families_->addItems(FamiliesWithoutFoundries(QFontDatabase::families()));
  // A family the template names that is not installed stays choosable as it is.
  QList<QListWidgetItem*> found = families_->findItems(initial.Family, Qt::MatchFixedString);
  // An empty family is never inserted. In that case no row is made current, and Choice reports an
  // empty family.
  if (found.isEmpty() && !initial.Family.isEmpty()) {
    families_->insertItem(0, initial.Family);
    // The search is repeated to get the row just inserted, so it can be made current below.
    found = families_->findItems(initial.Family, Qt::MatchFixedString);
  }
  if (!found.isEmpty()) families_->setCurrentItem(found.front());
  size_ = new QSpinBox(this);
  size_->setObjectName(QStringLiteral("Size"));
  size_->setAccessibleName(tr("Font size"));
  // The range is set before the value, so an initial size outside 1 to 400 is clamped by the spin
  // box.
  size_->setRange(1, 400);
  size_->setSuffix(tr(" pt"));
  size_->setValue(initial.Size);
  // Each style box redraws the preview whenever it is toggled.
  auto make_check = [this](const char* name, const QString& text, bool on) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(text);
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [this] { ShowPreview(); });
    return box;
  };
  bold_ = make_check("Bold", tr("Bold"), initial.Bold);
  italic_ = make_check("Italic", tr("Italic"), initial.Italic);
  underline_ = make_check("Underline", tr("Underline"), initial.Underline);
  strike_ = make_check("StrikeOut", tr("Strikeout"), initial.StrikeOut);
  // Latin letters, digits and Chinese characters together show whether the chosen family covers
  // both scripts.
  preview_ = new QLabel(tr("AaBbYyZz 0123 报表设计 Report"), this);
  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setAccessibleName(tr("Preview"));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setWordWrap(true);
  preview_->setMinimumSize(360, 120);

  auto* styles = new QHBoxLayout;
  for (QCheckBox* box : {bold_, italic_, underline_, strike_}) styles->addWidget(box);
  auto* form = new QFormLayout;
  form->addRow(tr("Size:"), size_);
  form->addRow(tr("Style:"), styles);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(families_, 1);
  layout->addLayout(form);
  layout->addWidget(preview_);
  layout->addWidget(buttons);
  // These connections are made after the initial values are set, so the first preview is drawn by
  // the explicit call below.
  connect(families_, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
  connect(size_, &QSpinBox::valueChanged, this, [this] { ShowPreview(); });
  ShowPreview();
  resize(420, 520);
}

// Reads the widgets as they are now. It serves both the preview and the caller once the dialog is
// accepted.
TFontChoice TFontPicker::Choice() const {
  TFontChoice c;
  // With no current row, Family stays empty.
  if (families_->currentItem() != nullptr) c.Family = families_->currentItem()->text();
  c.Size = size_->value();
  c.Bold = bold_->isChecked();
  c.Italic = italic_->isChecked();
  c.Underline = underline_->isChecked();
  c.StrikeOut = strike_->isChecked();
  return c;
}

// Builds the font from the same Choice the dialog returns, so the preview shows exactly what OK
// would give.
void TFontPicker::ShowPreview() {
  const TFontChoice c = Choice();
  QFont font(c.Family);
  font.setPointSize(c.Size);
  font.setBold(c.Bold);
  font.setItalic(c.Italic);
  font.setUnderline(c.Underline);
  font.setStrikeOut(c.StrikeOut);
  preview_->setFont(font);
}

}  // namespace zorv::gui
