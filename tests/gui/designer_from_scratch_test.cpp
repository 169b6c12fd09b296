// SPDX-License-Identifier: Apache-2.0
// A grouped report made from an empty page, on the demo store, with the mouse and the keyboard
// only: in the explorer, New report; in its designer a data view of the orders, a group on the
// customer number, four fields dragged onto the detail band (Ctrl: with their headings), a
// title typed in place, the order total dragged into the group footer and the summary as sums,
// Ctrl+S. The stored report previews to the subtotals and the grand total SQL computes, and
// its template holds the bands and bindings made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <memory>
#include <regex>

#include "cli/zorv_runner.h"
#include "data/data_source.h"
#include "data/query.h"
#include "data/table.h"
#include "engine/engine_test_support.h"
#include "gui/designer/component_palette.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui/explorer_window.h"
#include "gui_fixture.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/db_text.h"
#include "report/design/designer.h"
#include "report/design/report_explorer.h"
#include "report/detail_band.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/report.h"
#include "report/variable.h"

namespace zorv {
namespace {

using namespace zorv::testing;

constexpr const char* kName = "Sales by customer";

class DesignerFromScratch : public CliEngineTest {
 protected:
  void SetUp() override {
    CliEngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    TZorvRun init = Zorv("init-store", {"--demo"});
    ASSERT_EQ(init.Code, 0) << init.Err;
    store_ = NewConnection("zorvstore");
    store_->Open();
    // The explorer and designer wired over the store as the manager wires them.
    owner_ = std::make_unique<TComponent>(nullptr);
    auto* folders = new zorv::TTable(owner_.get());
    folders->SetDatabaseName("zorvstore");
    folders->SetTableName("rbFolder");
    auto* folder_source = new TDataSource(owner_.get());
    folder_source->SetDataSet(folders);
    auto* folder_pipeline = new TppBDEPipeline(owner_.get());
    folder_pipeline->SetName("plFolder");
    folder_pipeline->SetDataSource(folder_source);
    auto* items = new TQuery(owner_.get());
    items->SetName("tblItem");
    items->SetDatabaseName("zorvstore");
    items->SetRequestLive(true);
    items->SQL().Add("select * from rbItem");
    auto* item_source = new TDataSource(owner_.get());
    item_source->SetDataSet(items);
    auto* item_pipeline = new TppBDEPipeline(owner_.get());
    item_pipeline->SetName("plItem");
    item_pipeline->SetDataSource(item_source);
    auto* report = new TppReport(owner_.get());
    report->SetName("rptReport");
    report->Template().SetFormat(TppFormatType::ftASCII);
    report->Template().SetSaveTo(TppSaveToType::stDatabase);
    auto* designer = new TppDesigner(owner_.get());
    designer->SetName("rptDesigner");
    designer->SetReport(report);
    designer->DataSettings().SetDatabaseName("zorvstore");
    explorer_ = new TppReportExplorer(owner_.get());
    explorer_->SetName("rptExplorer");
    explorer_->SetDesigner(designer);
    explorer_->SetFolderPipeline(folder_pipeline);
    explorer_->SetItemPipeline(item_pipeline);
    gui_ = std::make_unique<TGuiScope>();
  }
  void TearDown() override {
    gui_.reset();
    owner_.reset();
    store_.reset();
    CliEngineTest::TearDown();
  }

  template <class T>
  static T& Child(QWidget& in, const char* name) {
    T* w = in.findChild<T*>(QString::fromLatin1(name));
    if (w == nullptr) throw std::runtime_error(std::string("no widget ") + name);
    return *w;
  }
  static QTreeWidgetItem* Item(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  static void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
  }
  static void ClickAction(QWidget& window, const char* bar, const char* action) {
    auto& toolbar = Child<QToolBar>(window, bar);
    QAction* a = window.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    QWidget* button = toolbar.widgetForAction(a);
    ASSERT_NE(button, nullptr) << action;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Clicks the tab of the tab widget that shows page (or the page holding it).
  static void ShowTabOf(QWidget& widget) {
    for (QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
      for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(up);
        if (tabs == nullptr || tabs->indexOf(w) < 0) continue;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tabs->indexOf(w)).center());
        return;
      }
    }
  }
  // Chooses each field in a column picker and presses its Add button.
  static void Pick(QWidget& picker, std::initializer_list<const char*> fields) {
    ShowTabOf(picker);
    auto& available = Child<QTreeWidget>(picker, "Available");
    for (const char* f : fields) {
      ClickItem(available, Item(available, QString::fromLatin1(f)));
      QTest::mouseClick(&Child<QPushButton>(picker, "AddColumn"), Qt::LeftButton);
    }
  }
  // Acts on the next popup menu or dialog over window once it shows.
  static void WhenShown(QWidget& window, bool popup, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, popup, &window, act = std::move(act)] {
      QWidget* w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
      if (w == nullptr || w == &window) return;
      timer->stop();
      timer->deleteLater();
      act(*w);
    });
    timer->start();
  }
  // Drags the field list's field onto the canvas at at (Ctrl held: with its heading).
  static void DragField(gui::TDesignerWindow& window, const char* field, QPoint at, bool ctrl) {
    auto& list = Child<QTreeWidget>(window, "FieldList");
    ClickItem(list, Item(list, QString::fromLatin1(field)));
    std::unique_ptr<QMimeData> mime(list.model()->mimeData({list.currentIndex()}));
    ASSERT_NE(mime, nullptr);
    gui::TDesignCanvas& canvas = window.Canvas();
    const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QApplication::sendEvent(&canvas, &enter);
    ASSERT_TRUE(enter.isAccepted()) << field;
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QApplication::sendEvent(&canvas, &move);
    ASSERT_TRUE(move.isAccepted()) << field;
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QApplication::sendEvent(&canvas, &drop);
    window.activateWindow();  // a menu the drop asked with leaves the activation behind
    QApplication::processEvents();
  }
  static void PickFromMenu(gui::TDesignerWindow& window, Qt::Key menu, Qt::Key item) {
    QMenuBar* bar = window.menuBar();
    for (QAction* top : bar->actions()) {
      if (QKeySequence::mnemonic(top->text()) == QKeySequence(Qt::ALT | menu)) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
      }
    }
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, item);
    window.activateWindow();
    QApplication::processEvents();
  }
  static TppBand* BandOfRank(gui::TDesignCanvas& canvas, int rank) {
    for (const auto& [band, title] : canvas.Bands()) {
      if (band->Rank() == rank) return band;
    }
    return nullptr;
  }
  // A point in band, x and y millimetres from its top left.
  static QPoint In(gui::TDesignCanvas& canvas, int rank, int x_mm, int y_mm) {
    TppBand* band = BandOfRank(canvas, rank);
    if (band == nullptr) throw std::runtime_error("no band of rank " + std::to_string(rank));
    return canvas.BandArea(*band).topLeft() +
           QPoint(canvas.Scale().ToPixels(x_mm * 1000), canvas.Scale().ToPixels(y_mm * 1000));
  }

  void Design(gui::TDesignerWindow& window);

  std::unique_ptr<TDatabase> store_;
  std::unique_ptr<TComponent> owner_;
  TppReportExplorer* explorer_ = nullptr;
  std::unique_ptr<TGuiScope> gui_;
  bool designed_ = false;
};
INSTANTIATE_TEST_SUITE_P(Engines, DesignerFromScratch,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

void DesignerFromScratch::Design(gui::TDesignerWindow& window) {
  designed_ = true;
  // The data tab: a view of the orders, sorted by customer and order.
  gui::TDesignCanvas& canvas = window.Canvas();
  ShowTabOf(Child<QWidget>(window, "tshData"));
  QTest::mouseClick(&Child<QPushButton>(window, "NewDataView"), Qt::LeftButton);
  auto& tables = Child<QTreeWidget>(window, "CatalogTables");
  ShowTabOf(tables);
  ClickItem(tables, Item(tables, QStringLiteral("orders")));
  QTest::mouseClick(&Child<QPushButton>(window, "AddTable"), Qt::LeftButton);
  Pick(Child<QWidget>(window, "FieldPicker"), {"order_no", "cust_no", "order_date", "total"});
  Pick(Child<QWidget>(window, "OrderPicker"), {"cust_no", "order_no"});

  // The design tab: a group on the customer number, from the dialog.
  ShowTabOf(Child<QWidget>(window, "tshDesign"));
  QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, canvas.height() - 5));
  PickFromMenu(window, Qt::Key_I, Qt::Key_D);  // a new report has no bands
  bool grouped = false;
  WhenShown(window, false, [&](QWidget& dialog) {
    auto& field = Child<QComboBox>(dialog, "BreakField");
    field.setFocus();
    for (int i = 0; i < field.count() && !field.currentText().endsWith(QStringLiteral("cust_no"));
         ++i) {
      QTest::keyClick(&field, Qt::Key_Down);
    }
    grouped = field.currentText().endsWith(QStringLiteral("cust_no"));
    QTest::mouseClick(&Child<QPushButton>(dialog, "Ok"), Qt::LeftButton);
  });
  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(grouped);
  window.activateWindow();

  // Four fields onto the detail band, each with its heading (Ctrl).
  int x = 0;
  for (const char* field : {"order_no", "cust_no", "order_date", "total"}) {
    DragField(window, field, In(canvas, kDetailBandRank, x, 1), true);
    x += 40;
  }
  // A title band with a label, its text typed in place.
  PickFromMenu(window, Qt::Key_I, Qt::Key_T);
  QTest::mouseClick(window.Palette().widgetForAction(window.Palette().Button("scLabel")),
                    Qt::LeftButton);
  QTest::mouseClick(&canvas, Qt::LeftButton, {}, In(canvas, kTitleBandRank, 0, 2));
  ASSERT_EQ(canvas.Selection().size(), 1u);
  const QPoint label_at = canvas.ComponentRect(*canvas.Selection().front()).center();
  QTest::mouseDClick(&canvas, Qt::LeftButton, {}, label_at);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->objectName(), QStringLiteral("TextInPlace"));
  QTest::keyClicks(editor, QString::fromLatin1(kName));
  QTest::keyClick(editor, Qt::Key_Return);

  // The total into the group footer, as a sum; a summary band, with the grand total.
  WhenShown(window, true, [](QWidget& menu) { QTest::keyClick(&menu, Qt::Key_S); });
  DragField(window, "total", In(canvas, kGroupFooterBandRank, 120, 1), false);
  PickFromMenu(window, Qt::Key_I, Qt::Key_S);
  WhenShown(window, true, [](QWidget& menu) { QTest::keyClick(&menu, Qt::Key_S); });
  DragField(window, "total", In(canvas, kSummaryBandRank, 120, 1), false);

  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window.Modified());
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
}

// The sums of a query's second column per first, and their total, as "#,##0.00" shows them.
std::string Money(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string digits(buf);
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
    whole.insert(static_cast<size_t>(i), ",");
  }
  return whole + digits.substr(dot);
}

TEST_P(DesignerFromScratch, AGroupedReportMadeFromAnEmptyPagePreviewsToSqlsTotals) {
  gui_->Driver().SetOnWindowReady([&](QWidget& w) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    if (auto* designer = dynamic_cast<gui::TDesignerWindow*>(&w)) {
      Design(*designer);
      if (designer->isVisible()) {
        designer->UndoStack().setClean();
        designer->close();
      }
      return;
    }
    auto& explorer = dynamic_cast<gui::TExplorerWindow&>(w);
    auto& folders = Child<QTreeWidget>(explorer, "Folders");
    QTreeWidgetItem* top = folders.topLevelItem(0);
    ASSERT_NE(top, nullptr);
    // Reports live in folders: the first folder under the top.
    ClickItem(folders, top->childCount() > 0 ? top->child(0) : top);
    ClickAction(explorer, "ExplorerToolBar", "NewReport");
    QWidget* name_editor = QApplication::focusWidget();
    ASSERT_NE(name_editor, nullptr);
    QTest::keyClick(name_editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name_editor, QString::fromLatin1(kName));
    QTest::keyClick(name_editor, Qt::Key_Return);
    QTest::qWait(50);  // the editor commits, then the window writes the name
    auto& reports = Child<QTreeWidget>(explorer, "Reports");
    ClickItem(reports, Item(reports, QString::fromLatin1(kName)));
    TBoxSeen failure;
    AnswerNextBox(failure, QMessageBox::Ok);
    ClickAction(explorer, "ExplorerToolBar", "Design");
    EXPECT_FALSE(failure.Seen) << failure.Text.toStdString();
    explorer.close();
  });
  ASSERT_TRUE(explorer_->Execute());
  ASSERT_TRUE(designed_);

  // Previewed by zorv to a PDF: one subtotal per customer and the grand total, as SQL sums.
  std::vector<std::string> expected;
  double grand = 0;
  TQuery q(nullptr);
  q.SetDatabaseName("zorvstore");
  q.SQL().Add("select cust_no, sum(total) as s from orders group by cust_no order by cust_no");
  for (q.Open(); !q.Eof(); q.Next()) {
    expected.push_back(Money(q.FieldByName("s").AsFloat()));
    grand += q.FieldByName("s").AsFloat();
  }
  ASSERT_GE(expected.size(), 2u);
  expected.push_back(Money(grand));
  const std::string pdf = (work_ / "scratch.pdf").string();
  TZorvRun run = Zorv("preview", {"--report", kName, "--out", pdf});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const std::string text = PdfText(pdf);
  std::vector<std::string> totals;
  const std::regex money(R"(\d{1,3}(,\d{3})*\.\d\d)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), money);
       it != std::sregex_iterator(); ++it) {
    totals.push_back(it->str());
  }
  EXPECT_EQ(totals, expected) << text;
  EXPECT_NE(text.find(kName), std::string::npos) << text;

  // The template holds the bands and bindings made.
  TppReport stored(nullptr);
  stored.SetName("rptReport");
  TQuery t(nullptr);
  t.SetDatabaseName("zorvstore");
  t.SQL().Add("select Template from rbItem where Name = :N");
  t.ParamByName("N").SetAsString(kName);
  t.Open();
  ASSERT_FALSE(t.Eof());
  stored.Template().LoadFromBytes(t.FieldByName("Template").AsString());
  ASSERT_EQ(stored.GroupCount(), 1);
  const TppGroup& group = *stored.Groups(0);
  EXPECT_EQ(group.BreakName(), "cust_no");
  std::vector<std::string> bound, headings;
  TppBand* detail = stored.FindBand(TppDetailBand::StaticClass());
  ASSERT_NE(detail, nullptr);
  for (int i = 0; i < detail->ObjectCount(); ++i) {
    if (auto* text_of = dynamic_cast<TppDBText*>(detail->Objects(i))) {
      bound.push_back(text_of->DataField());
      EXPECT_NE(text_of->DataPipeline(), nullptr);
    }
  }
  TppBand* header = stored.FindBand(TppHeaderBand::StaticClass());
  ASSERT_NE(header, nullptr);
  for (int i = 0; i < header->ObjectCount(); ++i) {
    if (auto* label = dynamic_cast<TppLabel*>(header->Objects(i))) {
      headings.push_back(label->Caption());
    }
  }
  const std::vector<std::string> fields{"order_no", "cust_no", "order_date", "total"};
  EXPECT_EQ(bound, fields);
  EXPECT_EQ(headings, fields);
  ASSERT_EQ(group.FooterBand().ObjectCount(), 1);
  auto* subtotal = dynamic_cast<TppVariable*>(group.FooterBand().Objects(0));
  ASSERT_NE(subtotal, nullptr);
  EXPECT_EQ(subtotal->CalcType(), TppCalcType::ctSum);
  EXPECT_EQ(subtotal->DataField(), "total");
  EXPECT_EQ(subtotal->ResetType(), TppResetType::rtGroup);
  EXPECT_EQ(subtotal->ResetGroup(), &group);
  TppBand* summary = stored.FindBand(TppSummaryBand::StaticClass());
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(summary->ObjectCount(), 1);
  auto* grand_total = dynamic_cast<TppVariable*>(summary->Objects(0));
  ASSERT_NE(grand_total, nullptr);
  EXPECT_EQ(grand_total->CalcType(), TppCalcType::ctSum);
  EXPECT_EQ(grand_total->ResetType(), TppResetType::rtReport);
  TppBand* title = stored.FindBand(TppTitleBand::StaticClass());
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->ObjectCount(), 1);
  auto* title_label = dynamic_cast<TppLabel*>(title->Objects(0));
  ASSERT_NE(title_label, nullptr);
  EXPECT_EQ(title_label->Caption(), kName);
}

}  // namespace
}  // namespace zorv
