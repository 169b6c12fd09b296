// SPDX-License-Identifier: Apache-2.0
// TFontPicker: the inspector's font dialog. A family list (each family once: fontconfig also
// lists a family per foundry, "Noto Sans [GOOG]", which says nothing more to a report), a size
// and the four styles, with a preview of Latin and Chinese text in the choice.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace zorv::gui {

struct TFontChoice {
  QString Family;
  int Size = 10;  // points
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// families with the foundries' names taken off ("Nimbus Sans [urw]": "Nimbus Sans"), each
// once, sorted.
QStringList FamiliesWithoutFoundries(const QStringList& families);

class TFontPicker : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TFontPicker)

 public:
  TFontPicker(const TFontChoice& initial, QWidget* parent);

  TFontChoice Choice() const;
  QListWidget& Families() const { return *families_; }
  QSpinBox& Size() const { return *size_; }
  QLabel& Preview() const { return *preview_; }

 private:
  void ShowPreview();

  QListWidget* families_;
  QSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* underline_;
  QCheckBox* strike_;
  QLabel* preview_;
};

}  // namespace zorv::gui
