// SPDX-License-Identifier: Apache-2.0
// The preview window over a stored report of the demo store, previewed through the module as
// a host does: its pages are the PDF's and look like it, the keys and the toolbar page and
// zoom through the viewer, pages show while the report is laid out, and Cancel stops it with
// the pages made, the toolbar keeping its place. A failure's statement goes under the box's
// details. A thumbnail clicked shows its page; the page
// setup from the File menu lays the report out again. The window is
// titled with the report's stored name, and Save as writes each format the engine has, chosen in
// the dialog's type list. A failing command shows its message box.
#include "gui/preview_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <memory>

#include "core/gbk.h"
#include "data/database.h"
#include "data/session.h"
#include "engine/engine_test_support.h"
#include "gui/page_view.h"
#include "gui_fixture.h"
#include "report/devices/preview_form.h"
#include "report/engine/print_progress.h"
#include "support/export_readers.h"
#include "support/module_support.h"
#include "support/tool_support.h"
#include "zorv/manager_properties.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// The demo store with enough customers for the customer list to take several pages, opened
// as zorv opens it ("zorvstore"), and the module's manager object set up over it.
class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunTool(std::string(ZORV_BIN_DIR) + "/zorv init-store --demo --db " + Quote(dir_ / "store.db"));
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("zorvstore");
    db_->SetAliasName("sqlite:" + dir_ / "store.db");
    db_->SetLoginPrompt(false);
    db_->Open();
    db_->StartTransaction();
    for (int n = 100; n < 300; ++n) {
      db_->Execute(
          Format("insert into customers (cust_no, name, city, phone, active) values "
                 "(%d, 'Customer %d', 'City %d', '555-%04d', 1)",
                 n, n, n % 17, n));
    }
    db_->Commit();
    Api().Init();
    Api().Setup(0, "zorvstore", "", "");
  }
  void TearDown() override {
    Api().End();
    db_.reset();
    Session().DropConnections();
  }
  static const api::TZorvApi& Api() { return TestModuleApi(); }

  // Previews the customer list headless to a PDF; its page count.
  int PreviewToPdf(const std::string& pdf) {
    {
      TDriverScope headless(std::make_unique<THeadlessUiDriver>(false));
      Application().SetPreviewOutput({pdf, "", 96});
      Api().PreviewReport(report_.c_str(), 2, "");
    }
    return PdfPageCount(pdf);
  }

  // Where the toolbar shows the button of the action named.
  static QRect ButtonPlace(QMainWindow& window, const char* action) {
    auto* bar = window.findChild<QToolBar*>("PreviewToolBar");
    QWidget* button = bar->widgetForAction(window.findChild<QAction*>(action));
    return button == nullptr ? QRect() : QRect(button->mapTo(&window, QPoint()), button->size());
  }

  TTempDir dir_;
  QRect close_at_;
  std::unique_ptr<TDatabase> db_;
  const std::string report_ = Utf8ToGbk("客户名单 Customer list");
};

// Share of pixels whose colour differs by more than a quarter of the scale in any channel.
double DifferentPixels(const QImage& a, const QImage& b) {
  const int w = std::min(a.width(), b.width());
  const int h = std::min(a.height(), b.height());
  long long differ = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      if (d > 64) ++differ;
    }
  }
  return static_cast<double>(differ) / (static_cast<double>(w) * h);
}

// Waits (turning the event loop) for the next Save-as dialog and answers it as a person does:
// notes the name it offers, moves down its type list `type_steps` times with the arrow key,
// goes to path's folder, types its name over the one offered and presses Enter.
void AnswerNextSaveDialog(QString& offered, int type_steps, const std::string& path) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, &offered, type_steps, path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer->stop();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(types, nullptr);
    ASSERT_NE(name, nullptr);
    offered = name->text();
    types->setFocus();
    for (int i = 0; i < type_steps; ++i) QTest::keyClick(types, Qt::Key_Down);
    // To the folder (as typing it and Enter would), then the name.
    const QFileInfo file(QString::fromStdString(path));
    dialog->setDirectory(file.absolutePath());
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, file.fileName());
    // The name box lists the folder's matching names once it has read the folder, and that
    // list takes the keys: wait for it, dismiss it, then Enter.
    QTimer::singleShot(300, dialog, [name] {
      if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
      QTest::keyClick(name, Qt::Key_Return);
    });
    timer->deleteLater();
  });
  timer->start();
}

TEST_F(PreviewWindowTest, IsTitledWithTheStoredNameAndSavesEveryFormat) {
  const QString stored = QString::fromUtf8(GbkToUtf8(report_).c_str());
  const int pdf_pages = PreviewToPdf(dir_ / "headless.pdf");
  struct TFormat {
    int TypeSteps;  // from the first entry of the dialog's type list
    const char* Name;
    std::function<void(const std::string&)> Check;
  };
  const TFormat formats[] = {
      {0, "list.pdf",
       [&](const std::string& file) {
         EXPECT_EQ(PdfPageCount(file), pdf_pages);
         const std::string info = RunTool("pdfinfo " + Quote(file));
         const size_t title = info.find("Title:");
         ASSERT_NE(title, std::string::npos) << info;
         EXPECT_EQ(info.substr(title, info.find('\n', title) - title).find(GbkToUtf8(report_)) !=
                       std::string::npos,
                   true)
             << info;
       }},
      {2, "list.xlsx",
       [&](const std::string& file) {
         const TXlsxSheet sheet = ReadXlsx(file);
         EXPECT_EQ(sheet.Title, GbkToUtf8(report_));
         bool found = false;
         for (const auto& [ref, cell] : sheet.Cells) found = found || cell.Value == "Customer 299";
         EXPECT_TRUE(found) << "no row of customer 299 in " << sheet.Cells.size() << " cells";
       }},
      {3, "list.csv",
       [&](const std::string& file) {
         bool found = false;
         for (const auto& row : ReadCsv(file)) {
           for (const std::string& field : row) found = found || field == "Customer 150";
         }
         EXPECT_TRUE(found);
       }},
      {4, "list.html",
       [&](const std::string& file) {
         EXPECT_NE(FileBytes(file).find("Customer 150"), std::string::npos);
       }},
  };
  TGuiScope gui;
  bool acted = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    acted = true;
    EXPECT_EQ(window.windowTitle(), stored);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const TFormat& f : formats) {
      const std::string file = dir_ / f.Name;
      // Typed without its suffix: the type chosen adds it.
      const std::string typed = file.substr(0, file.rfind('.'));
      QString offered;
      AnswerNextSaveDialog(offered, f.TypeSteps, typed);
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
      EXPECT_EQ(offered, stored) << f.Name;
      ASSERT_TRUE(std::filesystem::exists(file)) << f.Name;
      f.Check(file);
    }
    // The preview's own pages are untouched by the layouts the data formats took.
    EXPECT_EQ(window.Pages().Count(), pdf_pages);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  EXPECT_TRUE(acted);
}

TEST_F(PreviewWindowTest, FindsATextOnAnotherPageAndShowsThatPageMarked) {
  ASSERT_GE(PreviewToPdf(dir_ / "list.pdf"), 3);
  // A customer printed on page 2 only, as the PDF has it.
  const std::string page2 = RunTool("pdftotext -f 2 -l 2 " + Quote(dir_ / "list.pdf") + " -");
  const size_t at = page2.find("Customer 2");
  ASSERT_NE(at, std::string::npos) << page2;
  const QString sought = QString::fromStdString(page2.substr(at, 12)).toLower();
  ASSERT_EQ(
      RunTool("pdftotext -f 1 -l 1 " + Quote(dir_ / "list.pdf") + " -").find(page2.substr(at, 12)),
      std::string::npos);

  TGuiScope gui;
  bool acted = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    acted = true;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.View().PageNo(), 1);
    auto* bar = window.findChild<QToolBar*>("FindBar");
    auto* text = window.findChild<QLineEdit*>("FindText");
    EXPECT_FALSE(bar->isVisible());
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(text->hasFocus());
    QTest::keyClicks(text, sought);  // case is ignored
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(window.Form().Viewer().CurrentPage(), 2);
    EXPECT_EQ(window.View().PageNo(), 2);
    EXPECT_TRUE(window.findChild<QLabel*>("FindStatus")->text().contains(QStringLiteral("2")));
    QApplication::processEvents();
    const QImage marked = window.View().grab(window.View().PageRect()).toImage();
    // The only hit: F3 and Shift+F3 come back to it.
    QTest::keyClick(&window, Qt::Key_F3);
    QTest::keyClick(&window, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(window.View().PageNo(), 2);
    // Esc in the text closes the bar and its marks, not the window.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.isVisible());
    QApplication::processEvents();
    const QImage plain = window.View().grab(window.View().PageRect()).toImage();
    EXPECT_GT(DifferentPixels(marked, plain), 0.0);
    EXPECT_LT(DifferentPixels(marked, plain), 0.05);
    if (const char* keep = std::getenv("ZORV_KEEP_FIND_GRAB"))
      marked.save(QString::fromLatin1(keep));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  EXPECT_TRUE(acted);
}

TEST_F(PreviewWindowTest, AClickOnAThumbnailShowsItsPage) {
  const int pdf_pages = PreviewToPdf(dir_ / "list.pdf");
  ASSERT_GE(pdf_pages, 3);
  TGuiScope gui;
  bool acted = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    acted = true;
    auto* list = window.findChild<QListView*>("Thumbnails");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), pdf_pages);
    for (const int page : {3, 1, pdf_pages}) {
      const QModelIndex index = list->model()->index(page - 1, 0);
      list->scrollTo(index);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
      EXPECT_EQ(window.View().PageNo(), page);
    }
    // Paging elsewhere moves the thumbnail's mark along.
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_EQ(list->currentIndex().row(), 0);
    window.close();
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  EXPECT_TRUE(acted);
}

TEST_F(PreviewWindowTest, PageSetupFromTheFileMenuLaysTheReportOutAgain) {
  TGuiScope gui;
  bool acted = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    acted = true;
    const render::TPage before = window.Pages().Page(1);
    ASSERT_LT(before.Width, before.Height);
    // The dialog, once open: landscape and a wide left margin, then OK.
    auto* timer = new QTimer(&window);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->objectName() != QStringLiteral("PageSetupDialog")) return;
      timer->stop();
      QTest::mouseClick(dialog->findChild<QRadioButton*>("Landscape"), Qt::LeftButton);
      auto* left = dialog->findChild<QDoubleSpinBox*>("MarginLeft");
      left->setFocus();
      left->selectAll();
      QTest::keyClicks(left, "40");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    timer->start();
    // Through the menu, as a person does: File, then Page setup.
    auto* file = window.findChild<QMenu*>("FileMenu");
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QAction* setup = window.findChild<QAction*>("PageSetup");
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(setup).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    const render::TPage after = window.Pages().Page(1);
    EXPECT_GT(after.Width, after.Height);
    EXPECT_EQ(window.Form().Report().PrinterSetup().MarginLeftMicrons(), 40000);
    EXPECT_EQ(window.View().PageNo(), 1);
    window.close();
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  EXPECT_TRUE(acted);
}

TEST_F(PreviewWindowTest, ShowsThePdfsPagesAndPagesAndZoomsThroughTheViewer) {
  const int pdf_pages = PreviewToPdf(dir_ / "list.pdf");
  ASSERT_GE(pdf_pages, 3);
  RunTool("pdftocairo -r 96 -f 2 -l 2 -singlefile -png " + Quote(dir_ / "list.pdf") + " " +
          Quote(dir_ / "page2"));
  const QImage paper(QString::fromStdString(dir_ / "page2.png"));
  ASSERT_FALSE(paper.isNull());

  TGuiScope gui;
  bool acted = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto* window = dynamic_cast<gui::TPreviewWindow*>(&w);
    ASSERT_NE(window, nullptr);
    acted = true;
    TppViewer& viewer = window->Form().Viewer();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(viewer.ZoomSetting(), TppZoomSettingType::zs100Percent);
    EXPECT_EQ(window->Pages().Count(), pdf_pages);
    EXPECT_TRUE(
        window->findChild<QLabel*>("PageCount")->text().contains(QString::number(pdf_pages)));
    EXPECT_EQ(viewer.CurrentPage(), 1);

    struct TKey {
      Qt::Key Key;
      int Page;
    };
    const TKey keys[] = {{Qt::Key_PageDown, 2},
                         {Qt::Key_End, pdf_pages},
                         {Qt::Key_PageUp, pdf_pages - 1},
                         {Qt::Key_Home, 1}};
    for (const TKey& k : keys) {
      QTest::keyClick(window, k.Key);
      EXPECT_EQ(viewer.CurrentPage(), k.Page) << "key " << k.Key;
      EXPECT_EQ(window->View().PageNo(), k.Page);
    }
    window->findChild<QAction*>("NextPage")->trigger();
    EXPECT_EQ(viewer.CurrentPage(), 2);
    QApplication::processEvents();
    const QImage shown = window->View().grab(window->View().PageRect()).toImage();
    EXPECT_LE(std::abs(shown.width() - paper.width()), 1);
    EXPECT_LE(std::abs(shown.height() - paper.height()), 1);
    EXPECT_LT(DifferentPixels(shown, paper), 0.005);
    if (const char* keep = std::getenv("ZORV_KEEP_GRAB")) shown.save(QString::fromLatin1(keep));

    window->findChild<QAction*>("LastPage")->trigger();
    EXPECT_EQ(viewer.CurrentPage(), pdf_pages);
    QSpinBox* box = window->findChild<QSpinBox*>("PageBox");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(viewer.CurrentPage(), 2);

    QLineEdit* zoom = window->findChild<QComboBox*>("ZoomBox")->lineEdit();
    zoom->selectAll();
    QTest::keyClicks(zoom, "50");
    QTest::keyClick(zoom, Qt::Key_Return);
    EXPECT_EQ(viewer.ZoomSetting(), TppZoomSettingType::zsPercentage);
    EXPECT_EQ(viewer.ZoomPercentage(), 50);
    EXPECT_DOUBLE_EQ(window->View().Scale(), 0.5);
    // A refused value: the box names the report and the value.
    TBoxSeen refused;
    AnswerNextBox(refused, QMessageBox::Ok);
    zoom->selectAll();
    QTest::keyClicks(zoom, "abc");
    QTest::keyClick(zoom, Qt::Key_Return);
    EXPECT_TRUE(refused.Text.contains(QString::fromUtf8(GbkToUtf8(report_).c_str())))
        << refused.Text.toStdString();
    EXPECT_TRUE(refused.Text.contains(QStringLiteral("abc")));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->SetZoom(0);
    EXPECT_EQ(viewer.ZoomSetting(), TppZoomSettingType::zsWholePage);
    EXPECT_LT(window->View().Scale(), 1.0);

    QTest::keyClick(window, Qt::Key_Escape);
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  EXPECT_TRUE(acted);
}

TEST_F(PreviewWindowTest, PagesShowWhileLaidOutAndCancelKeepsThem) {
  const int pdf_pages = PreviewToPdf(dir_ / "list.pdf");
  ASSERT_GE(pdf_pages, 3);
  TGuiScope gui;
  int cancelled_at = 0;
  TppPrintProgressHandler before = SetPrintProgressHandler([&](const TppPrintProgress& progress) {
    if (progress.Pages == 2 && cancelled_at == 0) {
      auto* window = dynamic_cast<gui::TPreviewWindow*>(QApplication::activeModalWidget());
      EXPECT_NE(window, nullptr);
      if (window == nullptr) return true;
      // The first page is on screen before the report is laid out to its end.
      EXPECT_TRUE(window->isVisible());
      EXPECT_TRUE(window->LayingOut());
      EXPECT_EQ(window->View().PageNo(), 1);
      EXPECT_FALSE(window->findChild<QAction*>("Print")->isEnabled());
      cancelled_at = window->Pages().Count();
      close_at_ = ButtonPlace(*window, "Close");
      window->findChild<QAction*>("Cancel")->trigger();
    }
    return true;
  });
  bool ready = false;
  gui.Driver().SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    ready = true;
    EXPECT_FALSE(window.LayingOut());
    EXPECT_TRUE(window.Form().LayOutCancelled());
    EXPECT_EQ(window.Pages().Count(), cancelled_at);
    EXPECT_TRUE(window.findChild<QAction*>("Print")->isEnabled());
    // Nothing on the toolbar moved when the layout ended.
    EXPECT_FALSE(window.findChild<QAction*>("Cancel")->isEnabled());
    EXPECT_EQ(ButtonPlace(window, "Close"), close_at_);
    window.close();
  });
  Api().PreviewReport(report_.c_str(), 2, "");
  SetPrintProgressHandler(before);
  EXPECT_TRUE(ready);
  EXPECT_GE(cancelled_at, 2);
  EXPECT_LT(cancelled_at, pdf_pages);
}

TEST_F(PreviewWindowTest, AFailingCommandShowsItsMessageBoxAndRebuilds) {
  TGuiScope gui;
  // A print whose store cannot be opened: the manager object is rebuilt, then the message
  // shows (the part before the NUL only).
  Api().Setup(0, "sqlite:/nonexistent-folder/store.db", "", "");
  TBoxSeen seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  Api().PrintReport(report_.c_str(), 2, "");
  EXPECT_TRUE(seen.Seen);
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
  EXPECT_TRUE(seen.Text.contains(QStringLiteral("nonexistent-folder"))) << seen.Text.toStdString();
  EXPECT_FALSE(seen.Text.contains(QStringLiteral("DBMSName")));
  EXPECT_EQ(api::TManagerProperties(Api().GetReport()).DatabaseName(), "");

  TBoxSeen direct;
  AnswerNextBox(direct, QMessageBox::No);
  EXPECT_EQ(MessageDlg(std::string("Keep it?\0DBMSName=x", 20), TMsgDlgType::mtConfirmation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}),
            mrNo);
  EXPECT_EQ(direct.Text, QStringLiteral("Keep it?"));
  EXPECT_EQ(direct.Icon, QMessageBox::Question);

  // The statement a failure quotes goes under the details, whole; the main text says so.
  const std::string sql = "select " + std::string(400, 'x') + " from customers";
  TBoxSeen failed;
  AnswerNextBox(failed, QMessageBox::Ok);
  ShowMessage("Cannot run a statement on database 'zorvstore': no such column\nStatement: " + sql);
  EXPECT_TRUE(failed.Text.startsWith(QStringLiteral("Cannot run a statement")))
      << failed.Text.toStdString();
  EXPECT_FALSE(failed.Text.contains(QStringLiteral("select")));
  EXPECT_EQ(failed.Details, QString::fromStdString(sql));
}

}  // namespace
}  // namespace zorv
