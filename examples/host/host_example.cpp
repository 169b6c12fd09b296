// SPDX-License-Identifier: Apache-2.0
// A host of ZorvMgr: loads the module, names its report store, previews a stored report with a
// condition of its own to a PDF file, and prints one of its data grids as a table.
//
//   zorv_host_example STORE.db OUT_DIR
//
// STORE.db is a report store with the demo reports (zorv init-store --db STORE.db --demo).
// Without a GUI driver the platform's headless driver writes a preview's pages to the output
// the host sets; any message box it would have shown goes to standard error, and this host
// then fails.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/exception.h"
#include "core/font.h"
#include "core/gbk.h"
#include "core/strings.h"
#include "data/data_source.h"
#include "data/query.h"
#include "data/session.h"
#include "ui/db_grid.h"
#include "ui/ui_driver.h"
#include "zorv/grid_print_request.h"
#include "zorv/module_api.h"

namespace {

// The name the demo reports' data views give their connection. Stored reports name a
// connection, not a file: the host says which database that name stands for.
constexpr const char* kStoreName = "zorvstore";

void PreviewTo(const std::string& pdf_path) { zorv::Application().SetPreviewOutput({pdf_path}); }

// The rows of a query of the host's, in a grid as the host's window would show them.
struct TOrdersGrid {
  zorv::TQuery Query{nullptr};
  zorv::TDataSource Source{nullptr};
  zorv::TDBGrid Grid{nullptr};

  TOrdersGrid() {
    Query.SetDatabaseName(kStoreName);
    Query.SQL().Add("select order_no, cust_no, total from orders order by order_no");
    Query.Open();
    Source.SetDataSet(&Query);
    Grid.SetDataSource(&Source);
    const char* names[] = {"order_no", "cust_no", "total"};
    const int widths[] = {80, 80, 120};
    for (int i = 0; i < 3; ++i) {
      zorv::TColumn* column = Grid.Columns().Add();
      column->SetFieldName(names[i]);
      column->Title().SetCaption(names[i]);
      column->SetWidth(widths[i]);
    }
  }
};

int Run(const std::string& store, const std::string& out_dir) {
  zorv::TStringList params;
  params.Add("PATH=" + zorv::Utf8ToGbk(store));
  zorv::Session().AddAlias(kStoreName, "SQLITE", params);

  // Messages the module shows are recorded here as well as written to standard error.
  auto* driver = new zorv::THeadlessUiDriver();
  zorv::Application().SetUiDriver(std::unique_ptr<zorv::TUiDriver>(driver));

  void* handle = zorv::api::OpenModule(zorv::api::ModulePath(ZORV_MODULE_FILE));
  {
    const zorv::api::TZorvApi api = zorv::api::TZorvApi::Resolve(handle);
    api.Init();
    api.Setup(0, kStoreName, "", "");

    // The demo customer list (folder 2), narrowed to the customers in London by a condition in
    // the report query's own table aliases.
    PreviewTo(out_dir + "/customers-london.pdf");
    const std::string customers = zorv::Utf8ToGbk("客户名单 Customer list");
    api.PreviewReport(customers.c_str(), 2, "c.city = 'London'");

    // A grid of the host's, printed as a generated table: total first, then the order number.
    PreviewTo(out_dir + "/orders-grid.pdf");
    TOrdersGrid orders;
    zorv::TStringList columns;
    columns.Add("2");
    columns.Add("0");
    zorv::TFont font;
    const std::string title = zorv::Utf8ToGbk("订单 Orders");
    zorv::TGridPrintRequest request;
    request.Grid = &orders.Grid;
    request.ColumnList = &columns;
    request.ColumnFont = &font;
    request.Title = title.c_str();
    request.TitleFont = &font;
    request.SummaryFont = &font;
    api.PrintDBGrid_A(&request);

    api.End();
  }
  const bool quiet = driver->Messages().empty();
  zorv::Application().SetUiDriver(nullptr);
  dlclose(handle);
  if (!quiet) return 1;
  std::printf("Wrote %s/customers-london.pdf and %s/orders-grid.pdf\n", out_dir.c_str(),
              out_dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s STORE.db OUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const zorv::Exception& e) {
    std::fprintf(stderr, "%s\n", zorv::GbkToUtf8(e.Message()).c_str());
    return 1;
  }
}
