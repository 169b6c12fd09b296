// SPDX-License-Identifier: Apache-2.0
// The object inspector driven through its widgets, as the designer window shows it: colours as
// a swatch with their #RRGGBB in the stored byte order, enumerations by caption with the stored
// name as tooltip, several selected components with blank differing values and one change for
// an edit of all, the font dialog, the place in the list kept when an edit shows the rows anew,
// and the default font of new components.
#include "gui/designer/object_inspector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "designer_test_session.h"
#include "engine/engine_test_support.h"
#include "gui/designer/component_kinds.h"
#include "gui/designer/font_picker.h"
#include "gui/designer/report_default_font.h"
#include "gui/qt_text.h"
#include "gui_fixture.h"
#include "report/custom_text.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// Fixture that builds a millimetre report with one detail band 20 high holding two labels, a
// designer over that report, a test session whose Changes() counts the edits the inspector makes,
// and the inspector itself, shown at 360 by 700 before each test. The members are declared with
// gui_ first, so the GUI driver is in place before any widget is made and is restored only after
// inspector_ and session_ are destroyed.
class ObjectInspector : public ::testing::Test {
 protected:
  void SetUp() override {
    report_ = new TppReport(&owner_);
    report_->SetName("rptReport");
    report_->SetUnits(TppUnitType::utMillimeters);
    band_ = new TppDetailBand(report_);
    band_->SetName("bndDetail");
    band_->SetReport(report_);
    band_->SetHeight(20);
    first_ = AddLabel(*band_, "lblFirst", "First", 0, 2, 30);
    second_ = AddLabel(*band_, "lblSecond", "Second", 40, 2, 30);
    designer_ = new TppDesigner(&owner_);
    designer_->SetReport(report_);
    session_ = std::make_unique<TTestDesignerSession>(*designer_);
    inspector_ = std::make_unique<gui::TObjectInspector>(*session_, nullptr);
    inspector_->resize(360, 700);
    inspector_->show();
    // Key clicks and scroll geometry need a window that is really on screen, and a failed
    // assertion here stops the test before it acts on a window that was never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector_.get()));
  }

  // The selection is kept in selection_ so that ShowAgain can show the same components again, and
  // processEvents lets the rows and their editors settle before a test looks them up.
  void ShowLabels(const std::vector<TppLabel*>& labels) {
    selection_.assign(labels.begin(), labels.end());
    inspector_->Show(selection_, report_);
    QApplication::processEvents();
  }
  // What the designer window does after every change: the same selection shown anew.
  void ShowAgain() {
    inspector_->Forget();
    inspector_->Show(selection_, report_);
    QApplication::processEvents();
  }
  // The lookup yields nullptr when the path has no editor or its widget is not a T, so callers
  // assert on it. Paths name nested properties with dots, as in "Font.Size", and a single set
  // member after a slash, as in "Font.Style/fsBold".
  template <class T>
  T* Editor(const char* path) {
    return qobject_cast<T*>(inspector_->Editor(QString::fromLatin1(path)));
  }
  // Ctrl+A selects what the editor holds, so the typed text replaces it rather than being
  // appended, and Return commits the value.
  static void TypeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
    QTest::keyClick(w, Qt::Key_Return);
  }

  // Space toggles the check box that has the focus. An assertion that fails here returns only from
  // this helper, not from the test.
  static void PressSpace(QWidget* w) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Space);
  }

  TGuiScope gui_;
  TComponent owner_{nullptr};
  TppReport* report_ = nullptr;
  TppDetailBand* band_ = nullptr;
  TppLabel* first_ = nullptr;
  TppLabel* second_ = nullptr;
  TppDesigner* designer_ = nullptr;
  // Pointers to the labels, which the fixture does not own.
  std::vector<TPersistent*> selection_;
  std::unique_ptr<TTestDesignerSession> session_;
  std::unique_ptr<gui::TObjectInspector> inspector_;
};

TEST_F(ObjectInspector, AColourShowsItsSwatchNameAndHexInTheStoredByteOrderAndTakesTypedHex) {
  struct TCase {
    TColor Stored;
    const char* Hex;
    const char* Name;
  };
  // Each stored value keeps red in its low byte, so the hex is the stored value with its bytes
  // reversed: 0x336699 is shown as #996633. The last case has no colour name, so its label stays
  // empty.
  const TCase cases[] = {
      {0x0000FF, "#FF0000", "Red"},
      {0xFF0000, "#0000FF", "Blue"},
      {0x00FFFF, "#FFFF00", "Yellow"},
      {0x336699, "#996633", ""},
  };
  for (const TCase& c : cases) {
    first_->Font().SetColor(c.Stored);
    ShowLabels({first_});
    QWidget* editor = inspector_->Editor(QStringLiteral("Font.Color"));
    ASSERT_NE(editor, nullptr);
    auto* hex = editor->findChild<QLineEdit*>(QStringLiteral("Hex"));
    auto* name = editor->findChild<QLabel*>(QStringLiteral("ColourName"));
    ASSERT_NE(hex, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(hex->text(), QString::fromLatin1(c.Hex)) << c.Stored;
    EXPECT_EQ(name->text(), QString::fromLatin1(c.Name)) << c.Stored;
    const QImage swatch =
        editor->findChild<QToolButton*>(QStringLiteral("Swatch"))->icon().pixmap(14, 14).toImage();
    // Pixel (7, 7) is the centre of the 14 by 14 swatch image, clear of any edge the icon might
    // draw.
    EXPECT_EQ(QColor(swatch.pixel(7, 7)).name().toUpper(), QString::fromLatin1(c.Hex));
  }
  // #00FF00 typed is green: 0x00FF00 whichever the byte order, so a red one checks the order.
  ShowLabels({first_});
  TypeInto(inspector_->Editor(QStringLiteral("Font.Color"))->findChild<QLineEdit*>(),
           QStringLiteral("#FF0000"));
  EXPECT_EQ(first_->Font().Color(), clRed);
  // A typed hex value is a single change for the session.
  EXPECT_EQ(session_->Changes(), 1);
}

TEST_F(ObjectInspector, AnEnumerationShowsCaptionsWithTheStoredNameAsTooltipAndStoresTheChoice) {
  ShowLabels({first_});
  auto* box = Editor<QComboBox>("Alignment");
  ASSERT_NE(box, nullptr);
  // Alignment starts at taLeftJustify, which the box shows by its caption "Left".
  EXPECT_EQ(box->currentText(), QStringLiteral("Left"));
  EXPECT_EQ(box->itemData(box->currentIndex(), Qt::ToolTipRole).toString(),
            QStringLiteral("taLeftJustify"));
  const int centre = box->findText(QStringLiteral("Centre"));
  ASSERT_GE(centre, 0);
  EXPECT_EQ(box->itemData(centre, Qt::ToolTipRole).toString(), QStringLiteral("taCenter"));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);  // Left, Right, Centre: one down is Right
  EXPECT_EQ(first_->Alignment(), TAlignment::taRightJustify);
  // The property's name stays the template's; the description is the tooltip.
  QTreeWidgetItem* row = nullptr;
  // The iterator walks nested rows as well as top-level ones, and column 0's UserRole data is
  // compared with the property path. If more than one row matched, the last one would be kept.
  for (QTreeWidgetItemIterator it(inspector_.get()); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("Alignment")) row = *it;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(0), QStringLiteral("Alignment"));
  EXPECT_FALSE(row->toolTip(0).isEmpty());
}

TEST_F(ObjectInspector, SeveralSelectedShowBlankWhereTheyDifferAndAnEditChangesAllInOneStep) {
  first_->Font().SetSize(10);
  second_->Font().SetSize(12);
  first_->SetTransparent(true);
  second_->SetTransparent(false);
  first_->Font().SetStyle(TFontStyles{TFontStyle::fsBold});
  ShowLabels({first_, second_});

  auto* size = Editor<QSpinBox>("Font.Size");
  ASSERT_NE(size, nullptr);
  // The sizes differ (10 and 12), so the spin box shows no number at all.
  EXPECT_EQ(size->text().trimmed(), QString());
  auto* name = Editor<QComboBox>("Font.Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->currentText(), QStringLiteral("Arial"));  // the same in both
  auto* transparent = Editor<QCheckBox>("Transparent");
  ASSERT_NE(transparent, nullptr);
  EXPECT_EQ(transparent->checkState(), Qt::PartiallyChecked);
  auto* bold = Editor<QCheckBox>("Font.Style/fsBold");
  ASSERT_NE(bold, nullptr);
  // Only the first label is bold, so the bold box is partly checked, just as Transparent is.
  EXPECT_EQ(bold->checkState(), Qt::PartiallyChecked);

  // A single typed value writes 14 into both labels and counts as one change.
  TypeInto(size, QStringLiteral("14"));
  EXPECT_EQ(first_->Font().Size(), 14);
  EXPECT_EQ(second_->Font().Size(), 14);
  EXPECT_EQ(session_->Changes(), 1);

  // The inspector is shown again before each further edit, as the designer window does, and the
  // editors are looked up anew afterwards, since Editor() is called again for each.
  ShowAgain();
  PressSpace(Editor<QCheckBox>("Transparent"));
  EXPECT_TRUE(first_->Transparent());
  EXPECT_TRUE(second_->Transparent());
  EXPECT_EQ(session_->Changes(), 2);

  // Italic for both: each keeps its own bold.
  ShowAgain();
  // Italic is added to each label's own style, so the first ends up with bold and italic and the
  // second with italic only.
  PressSpace(Editor<QCheckBox>("Font.Style/fsItalic"));
  EXPECT_EQ(first_->Font().Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_EQ(second_->Font().Style(), TFontStyles{TFontStyle::fsItalic});
  EXPECT_EQ(session_->Changes(), 3);
}

TEST_F(ObjectInspector, AnEditKeepsTheScrollPositionTheCurrentRowAndTheFocus) {
  // At 220 pixels high the rows overflow, so the scroll bar has a range to test.
  inspector_->resize(360, 220);
  ShowLabels({first_});
  QApplication::processEvents();
  QScrollBar* bar = inspector_->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  auto* size = Editor<QSpinBox>("Font.Size");
  ASSERT_NE(size, nullptr);
  TypeInto(size, QStringLiteral("16"));
  ASSERT_EQ(first_->Font().Size(), 16);
  // The position is read after the edit and must be above zero, so that staying at the bottom can
  // be told apart from returning to the top.
  const int scrolled = bar->value();
  ASSERT_GT(scrolled, 0);
  ShowAgain();
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), scrolled);
  ASSERT_NE(inspector_->currentItem(), nullptr);
  EXPECT_EQ(inspector_->currentItem()->data(0, Qt::UserRole).toString(),
            QStringLiteral("Font.Size"));
  QWidget* focus = QApplication::focusWidget();
  auto* new_size = Editor<QSpinBox>("Font.Size");
  ASSERT_NE(new_size, nullptr);
  // The focus may sit on the spin box or on a child widget inside it, so either one passes.
  EXPECT_TRUE(focus == new_size || new_size->isAncestorOf(focus));
  // Another selection starts at the top.
  ShowLabels({second_});
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(ObjectInspector, TheFontDialogsChoiceLandsInEverySelectedComponentAsOneStep) {
  ShowLabels({first_, second_});
  auto* button = qobject_cast<QPushButton*>(inspector_->Editor(QStringLiteral("Font")));
  ASSERT_NE(button, nullptr);
  bool answered = false;
  QString preview_family;
  // The click below opens the font dialog modally and does not return until the dialog closes, so
  // this zero-delay timer runs inside the dialog's event loop. If one of its assertions fails,
  // answered stays false, and the ASSERT_TRUE after the click catches that.
  QTimer::singleShot(0, [&] {
    auto* picker = dynamic_cast<gui::TFontPicker*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    QListWidget& families = picker->Families();
    const auto found = families.findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);  // once, not once per foundry
    QTest::mouseClick(families.viewport(), Qt::LeftButton, {},
                      families.visualItemRect(found.front()).center());
    TypeInto(&picker->Size(), QStringLiteral("18"));
    QTest::mouseClick(picker->findChild<QCheckBox*>(QStringLiteral("Bold")), Qt::LeftButton);
    // The preview font is read before OK is pressed, while the picker still exists.
    preview_family = picker->Preview().font().family();
    answered = true;
    picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(answered);
  EXPECT_EQ(preview_family, QStringLiteral("DejaVu Serif"));
  for (TppLabel* label : {first_, second_}) {
    EXPECT_EQ(label->Font().Name(), "DejaVu Serif");
    EXPECT_EQ(label->Font().Size(), 18);
    EXPECT_EQ(label->Font().Style(), TFontStyles{TFontStyle::fsBold});
  }
  // One choice in the dialog sets the family, size and style of both labels as a single change.
  EXPECT_EQ(session_->Changes(), 1);
}

// A bracketed suffix is removed and duplicates are merged, and the expected list is in
// alphabetical order. So "C059 [UKWN]" and "C059 [urw]" become one "C059", "Nimbus Sans [URW ]"
// becomes "Nimbus Sans", and the two "DejaVu Sans" entries become one.
TEST(FontFamilies, EachFamilyIsListedOnceWithoutItsFoundries) {
  const QStringList listed = {QStringLiteral("Noto Sans [GOOG]"),   QStringLiteral("Noto Sans"),
                              QStringLiteral("C059 [UKWN]"),        QStringLiteral("C059 [urw]"),
                              QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("DejaVu Sans"),
                              QStringLiteral("DejaVu Sans")};
  EXPECT_EQ(gui::FamiliesWithoutFoundries(listed),
            (QStringList{QStringLiteral("C059"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("Nimbus Sans"), QStringLiteral("Noto Sans")}));
}

TEST_F(ObjectInspector, NewTextComponentsTakeAnInstalledFontThatWritesChinese) {
  const QString family = gui::DefaultReportFontFamily();
  EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
  // The family must be installed and must support Simplified Chinese, not merely have its name
  // returned.
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese));
  for (TppShowComponent kind :
       {TppShowComponent::scLabel, TppShowComponent::scMemo, TppShowComponent::scDBText}) {
    // Each kind is made with an empty rectangle, and its font name is converted with FromPlatform
    // so it can be compared with the QString family.
    TppComponent* made = gui::NewComponent(kind, *band_, {0, 0, 0, 0});
    auto* text = dynamic_cast<TppCustomText*>(made);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(gui::FromPlatform(text->Font().Name()), family);
  }
}

}  // namespace
}  // namespace zorv
