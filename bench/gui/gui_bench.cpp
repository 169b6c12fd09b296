// SPDX-License-Identifier: Apache-2.0
// The preview window as a user meets it, over the demo store's customer list grown to 10,000
// customers and previewed through the module's export, on Qt's offscreen platform:
// - from the preview command to the first page painted on screen (the layout goes on after;
//   the benchmark stops it there), whatever the report's length;
// - flipping to the next page at 100 %: the page drawn and painted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/exception.h"
#include "core/gbk.h"
#include "data/database.h"
#include "gui/gui_ui_driver.h"
#include "gui/page_view.h"
#include "gui/preview_window.h"
#include "report/devices/preview_form.h"
#include "report/engine/print_progress.h"
#include "zorv/module_api.h"

namespace zorv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCustomers = 10000;

const api::TZorvApi& Api() {
  static const api::TZorvApi api =
      api::TZorvApi::Resolve(api::OpenModule(api::ModulePath(ZORV_BIN_DIR "/libZorvMgr.so")));
  return api;
}

// The demo store with kCustomers customers, open as "zorvstore", the manager set up over it
// and the GUI driver installed; made once for the process.
struct TStore {
  std::string Folder;
  std::unique_ptr<TDatabase> Db;
  gui::TGuiUiDriver* Driver = nullptr;

  TStore() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zorv-bench-gui-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    Folder = pattern;
    const std::string db = Folder + "/store.db";
    const std::string init =
        std::string(ZORV_BIN_DIR) + "/zorv init-store --demo --db '" + db + "' >/dev/null";
    if (std::system(init.c_str()) != 0) std::abort();
    Db = std::make_unique<TDatabase>(nullptr);
    Db->SetDatabaseName("zorvstore");
    Db->SetAliasName("sqlite:" + db);
    Db->SetLoginPrompt(false);
    Db->Open();
    Db->StartTransaction();
    for (int n = 100; n < 100 + kCustomers; ++n) {
      Db->Execute(
          Format("insert into customers (cust_no, name, city, phone, active) values "
                 "(%d, 'Customer %d', 'City %d', '555-%04d', 1)",
                 n, n, n % 17, n % 10000));
    }
    Db->Commit();
    Api().Init();
    Api().Setup(0, "zorvstore", "", "");
    auto driver = std::make_unique<gui::TGuiUiDriver>();
    Driver = driver.get();
    Application().SetUiDriver(std::move(driver));
  }
  ~TStore() { std::filesystem::remove_all(Folder); }
};

TStore& Store() {
  static TStore* store = new TStore();  // lives to the end of the process
  return *store;
}

const std::string& ReportName() {
  static const std::string name = Utf8ToGbk("客户名单 Customer list");
  return name;
}

gui::TPreviewWindow* OpenPreview() {
  return dynamic_cast<gui::TPreviewWindow*>(QApplication::activeModalWidget());
}

void BM_PreviewCommandToFirstPagePainted(benchmark::State& state) {
  TStore& store = Store();
  int pages_made = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point painted{};
    // At the first page made the window is there: note when page 1 is painted, then stop.
    TppPrintProgressHandler before = SetPrintProgressHandler([&](const TppPrintProgress& progress) {
      gui::TPreviewWindow* window = OpenPreview();
      if (window == nullptr || progress.CountingPages) return true;
      if (painted == Clock::time_point{}) {
        window->View().SetOnPainted([&painted, window](int) {
          if (painted == Clock::time_point{}) painted = Clock::now();
          window->CancelLayOut();
        });
      }
      return true;
    });
    store.Driver->SetOnWindowReady([&](QWidget& w) {
      pages_made = dynamic_cast<gui::TPreviewWindow&>(w).Pages().Count();
      w.close();
    });
    Api().PreviewReport(ReportName().c_str(), 2, "");
    SetPrintProgressHandler(before);
    if (painted == Clock::time_point{}) {
      state.SkipWithError("no page was painted");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
  }
  state.counters["pages_made"] = pages_made;
  state.counters["rows"] = kCustomers;
}
BENCHMARK(BM_PreviewCommandToFirstPagePainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_FlipPageAt100Percent(benchmark::State& state) {
  TStore& store = Store();
  constexpr int kPages = 20;  // laid out before flipping; the layout is stopped there
  TppPrintProgressHandler before = SetPrintProgressHandler([&](const TppPrintProgress& p) {
    if (p.Pages >= kPages) {
      if (gui::TPreviewWindow* window = OpenPreview()) window->CancelLayOut();
    }
    return true;
  });
  store.Driver->SetOnWindowReady([&](QWidget& w) {
    auto& window = dynamic_cast<gui::TPreviewWindow&>(w);
    window.SetZoom(100);
    const int count = window.Pages().Count();
    int page = 1;
    for (auto _ : state) {
      page = page % count + 1;
      window.GoToPage(page);
      window.View().repaint();  // drawn and painted now, as the event loop would
    }
    state.counters["pages"] = count;
    w.close();
  });
  Api().PreviewReport(ReportName().c_str(), 2, "");
  SetPrintProgressHandler(before);
}
BENCHMARK(BM_FlipPageAt100Percent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorv

BENCHMARK_MAIN();
