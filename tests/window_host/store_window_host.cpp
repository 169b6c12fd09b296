// SPDX-License-Identifier: Apache-2.0
// A host that keeps a window on a report store open for a test in another process. It loads
// the module, opens the designer or the explorer through the module's commands (with their
// transaction bracket), and then does what the test orders on standard input, one line at a
// time, with the mouse and keyboard events a person gives; it answers each order with one line
// on standard output. The window stays open until the test kills the process.
//
//   store_window_host design STORE REPORT FOLDER
//   store_window_host explore STORE
//
// STORE is a database name the module understands (sqlite:PATH), or "pg" for the test server
// that the ZORV_TEST_PG_* variables name (its login from there too).
//
// Orders and answers:
//   nudge            -> "nudged"       the label lblName moved one grid step right (not saved)
//   save             -> "saved" | "not saved"; before it, "asked: TEXT" when the designer asks
//                       what to do about another user's save, and waits for an answer order
//   answer overwrite | answer cancel   the button pressed in that question
//   folder NAME      -> "created"      New folder on the explorer's toolbar, named in place
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "core/strings.h"
#include "data/session.h"
#include "gui/designer/design_canvas.h"
#include "gui/designer/designer_window.h"
#include "gui/explorer_window.h"
#include "gui/gui_ui_driver.h"
#include "report/band.h"
#include "report/report.h"
#include "report/report_component.h"
#include "ui/ui_driver.h"
#include "zorv/module_api.h"

namespace {

using namespace zorv;

void Say(const std::string& line) {
  std::cout << line << std::endl;  // flushed: the test reads it at once
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// The test server as an alias, as the tests' own connections reach it.
void RegisterTestServer() {
  TStringList params;
  params.Add("HOST=" + Env("ZORV_TEST_PG_HOST"));
  params.Add("PORT=" + Env("ZORV_TEST_PG_PORT"));
  params.Add("DATABASE NAME=" + Env("ZORV_TEST_PG_DB"));
  Session().AddAlias("zorv_window_pg", "POSTGRES", params);
}

TppComponent* Component(TppReport& report, const std::string& name) {
  for (TppBand* band : report.AllBands()) {
    for (int i = 0; i < band->ObjectCount(); ++i) {
      if (band->Objects(i)->Name() == name) return band->Objects(i);
    }
  }
  return nullptr;
}

class THost {
 public:
  void Ready(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) Say("window not active");
    designer_ = dynamic_cast<gui::TDesignerWindow*>(&window);
    explorer_ = dynamic_cast<gui::TExplorerWindow*>(&window);
    orders_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(orders_.get(), &QSocketNotifier::activated, [this] { ReadOrder(); });
    Say("ready");
  }

 private:
  void ReadOrder() {
    std::string line;
    if (!std::getline(std::cin, line)) {
      orders_->setEnabled(false);  // the test has gone: wait to be killed
      return;
    }
    if (line == "nudge") {
      gui::TDesignCanvas& canvas = designer_->Canvas();
      TppComponent* label = Component(designer_->Report(), "lblName");
      if (label == nullptr) return Say("no label lblName");
      QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.ComponentRect(*label).center());
      QTest::keyClick(&canvas, Qt::Key_Right);
      Say("nudged");
    } else if (line == "save") {
      WatchForQuestion();
      designer_->activateWindow();
      if (!QTest::qWaitForWindowActive(designer_)) Say("window not active");
      QTest::keyClick(designer_, Qt::Key_S, Qt::ControlModifier);
      Say(designer_->Modified() ? "not saved" : "saved");
    } else if (line.rfind("answer ", 0) == 0) {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      const QString button = line == "answer overwrite" ? "Overwrite" : "Cancel";
      auto* pressed = box != nullptr ? box->findChild<QAbstractButton*>(button) : nullptr;
      if (pressed != nullptr) QTest::mouseClick(pressed, Qt::LeftButton);
    } else if (line.rfind("folder ", 0) == 0) {
      NewFolder(QString::fromStdString(line.substr(7)));
      Say("created");
    } else {
      Say("unknown order: " + line);
    }
  }

  // The question about another user's save, when it comes, is told to the test.
  void WatchForQuestion() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && box->objectName() == QStringLiteral("SaveConflict")) {
        Say("asked: " + box->text().toStdString());
        timer->deleteLater();
        timer->stop();
      }
    });
    timer->start();
    QTimer::singleShot(5000, timer, [timer] { timer->deleteLater(); });
  }

  void NewFolder(const QString& name) {
    explorer_->activateWindow();
    if (!QTest::qWaitForWindowActive(explorer_)) Say("window not active");
    auto* bar = explorer_->findChild<QToolBar*>(QStringLiteral("ExplorerToolBar"));
    QAction* action = explorer_->findChild<QAction*>(QStringLiteral("NewFolder"));
    QWidget* button = bar->widgetForAction(action);
    QTest::mouseClick(button, Qt::LeftButton);
    // The new folder's name is open for editing: typed over, then Enter.
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(100);  // the editor lets go, then the window writes the name
  }

  gui::TDesignerWindow* designer_ = nullptr;
  gui::TExplorerWindow* explorer_ = nullptr;
  std::unique_ptr<QSocketNotifier> orders_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 2 ? argv[1] : "";
  if ((what != "design" || argc != 5) && (what != "explore" || argc != 3)) {
    std::cerr << "usage: store_window_host design STORE REPORT FOLDER | explore STORE\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string store = argv[2];
  std::string user, password;
  if (store == "pg") {
    RegisterTestServer();
    store = "zorv_window_pg";
    user = Env("ZORV_TEST_PG_USER");
    password = Env("ZORV_TEST_PG_PASSWORD");
  }
  auto driver = std::make_unique<gui::TGuiUiDriver>();
  THost host;
  driver->SetOnWindowReady([&host](QWidget& window) { host.Ready(window); });
  Application().SetUiDriver(std::move(driver));

  const api::TZorvApi api = api::TZorvApi::Resolve(
      api::OpenModule(api::ModulePath(std::string(ZORV_BIN_DIR) + "/libZorvMgr.so")));
  api.Init();
  api.Setup(0, store.c_str(), user.c_str(), password.c_str());
  if (what == "design") {
    api.DesignReport(argv[3], std::atoi(argv[4]), "");
  } else {
    api.ExploreReport();
  }
  Say("closed");
  return 0;
}
