// SPDX-License-Identifier: Apache-2.0
// The demo store's tables, rows, dictionary entries, folders and reports.
#include <string>
#include <vector>

#include "core/gbk.h"
#include "data/date_time.h"
#include "data/query.h"
#include "demo_store.h"
#include "report_store_io.h"

namespace zorv::cli {

namespace {

// One customers row. Name and City are UTF-8 and converted to GBK when inserted; Phone goes in as
// it stands.
struct TCustomer {
  int CustNo;
  const char* Name;
  const char* City;
  const char* Phone;
  int Active;
};

const TCustomer kCustomers[] = {
    {1, "北京华远贸易有限公司", "北京 Beijing", "010-6512 3456", 1},
    {2, "Acme Trading Ltd.", "London", "+44 20 7946 0000", 1},
    {3, "上海明珠电子 Pearl Electronics", "上海 Shanghai", "021-5888 1234", 1},
    {4, "O'Brien & Sons", "Dublin", "+353 1 555 0101", 0},
    {5, "广州南方食品厂", "广州 Guangzhou", "020-8333 7777", 1},
};

// An order line belongs to the kOrders entry with the same OrderNo. Its line number is not stored
// here but counted from its place in kLines.
struct TLine {
  int OrderNo;
  const char* Product;
  int Qty;
  double Price;
};

struct TOrder {
  int OrderNo;
  int CustNo;
  int Year, Month, Day;
};

// Each CustNo is a kCustomers row: orders 1001 and 1003 belong to customer 1, and 1002 and 1006 to
// customer 2.
const TOrder kOrders[] = {{1001, 1, 2026, 3, 2},  {1002, 2, 2026, 3, 5},  {1003, 1, 2026, 4, 11},
                          {1004, 3, 2026, 4, 18}, {1005, 5, 2026, 5, 20}, {1006, 2, 2026, 6, 1}};

// Lines of one order must be adjacent. FillTables restarts the count at each change of OrderNo, so
// a split run would repeat a (order_no, line_no) primary key.
const TLine kLines[] = {
    {1001, "激光打印机 Laser printer", 2, 2380.00},
    {1001, "硒鼓 Toner cartridge", 10, 365.50},
    {1001, "A4 复印纸 Copy paper (box)", 25, 129.90},
    {1002, "Office chair", 6, 899.00},
    {1002, "Desk lamp 台灯", 6, 158.40},
    {1003, "服务器机柜 Server rack", 1, 12800.00},
    {1004, "电路板 Circuit board", 400, 23.75},
    {1004, "Solder wire 焊锡丝", 50, 41.20},
    {1005, "包装纸箱 Cartons", 1200, 3.15},
    {1006, "Projector 投影仪", 1, 6999.00},
    {1006, "Screen 幕布", 1, 1280.00},
};

// One rbField row. Searchable is stored as "T" or "F".
struct TDictField {
  const char* Field;
  const char* Alias;
  const char* DataType;
  bool Searchable;
};

struct TDictTable {
  const char* Table;
  const char* Alias;
  std::vector<TDictField> Fields;
};

// Aliases are UTF-8 and converted to GBK when stored; table, field and type names go in as they
// stand.
const TDictTable kDictionary[] = {
    {"customers",
     "客户 Customers",
     {{"cust_no", "客户编号 Customer No.", "dtInteger", true},
      {"name", "名称 Name", "dtString", true},
      {"city", "城市 City", "dtString", true},
      {"phone", "电话 Phone", "dtString", false},
      {"active", "有效 Active", "dtInteger", true}}},
    {"orders",
     "订单 Orders",
     {{"order_no", "订单号 Order No.", "dtInteger", true},
      {"cust_no", "客户编号 Customer No.", "dtInteger", true},
      {"order_date", "日期 Date", "dtDateTime", true},
      {"total", "金额 Total", "dtDouble", false}}},
    {"order_lines",
     "订单明细 Order lines",
     {{"order_no", "订单号 Order No.", "dtInteger", true},
      {"line_no", "行号 Line No.", "dtInteger", false},
      {"product", "品名 Product", "dtString", true},
      {"qty", "数量 Quantity", "dtInteger", false},
      {"price", "单价 Price", "dtDouble", false},
      {"amount", "金额 Amount", "dtDouble", false}}},
};

// Points q at the store's named connection, replaces its SQL with one statement, and returns q so
// that parameters can be set on it. The :name markers in sql become its parameters.
TQuery& Statement(TQuery& q, const char* sql) {
  q.SetDatabaseName(TStoreConnection::kName);
  q.SQL().Clear();
  q.SQL().Add(sql);
  return q;
}

// Column types depend on the engine: PostgreSQL gets double precision and timestamp, any other
// engine gets real and datetime.
void CreateTables(TStoreConnection& store) {
  const bool pg = store.Engine() == TStoreEngine::sePostgres;
  const std::string money = pg ? "double precision" : "real";
  const std::string stamp = pg ? "timestamp" : "datetime";
  TDatabase& db = store.Database();
  db.Execute(
      "create table customers (cust_no integer primary key, name varchar(60) not null, "
      "city varchar(40), phone varchar(20), active integer not null)");
  db.Execute(
      "create table orders (order_no integer primary key, cust_no integer not null, "
      "order_date " +
      stamp + ", total " + money + ")");
  db.Execute(
      "create table order_lines (order_no integer not null, line_no integer not null, "
      "product varchar(60), qty integer, price " +
      money + ", amount " + money + ", primary key (order_no, line_no))");
  // What the printed codes hold: the payment reference of an order (its number and total) for
  // the invoice's QR code, an item code per order line for the delivery note's barcodes.
  db.Execute(
      "create view order_codes as select order_no, 'ORDER ' || cast(order_no as varchar(10)) || "
      "' TOTAL ' || cast(total as varchar(24)) as pay_code from orders");
  db.Execute(
      "create view order_line_codes as select order_no, line_no, cast(order_no as varchar(10)) "
      "|| '-' || cast(line_no as varchar(5)) as item_code from order_lines");
}

// Must run after CreateTables. The queries have no owner and reach the store only through the
// TStoreConnection::kName database name.
void FillTables() {
  TQuery q(nullptr);
  Statement(q,
            "insert into customers (cust_no, name, city, phone, active) values (:cust_no, "
            ":name, :city, :phone, :active)");
  for (const TCustomer& c : kCustomers) {
    q.ParamByName("cust_no").SetAsInteger(c.CustNo);
    q.ParamByName("name").SetAsString(Utf8ToGbk(c.Name));
    q.ParamByName("city").SetAsString(Utf8ToGbk(c.City));
    q.ParamByName("phone").SetAsString(c.Phone);
    q.ParamByName("active").SetAsInteger(c.Active);
    q.ExecSQL();
  }
  Statement(q,
            "insert into orders (order_no, cust_no, order_date, total) values (:order_no, "
            ":cust_no, :order_date, :total)");
  for (const TOrder& o : kOrders) {
    // Amounts are kept in cents while summing, so the total is the sum of the printed lines.
    long long cents = 0;
    for (const TLine& l : kLines) {
      // Each price is rounded to whole cents before multiplying. For order 1001: 2×238000 +
      // 10×36550 + 25×12990 = 1166250 cents, stored as 11662.50.
      if (l.OrderNo == o.OrderNo) cents += l.Qty * static_cast<long long>(l.Price * 100 + 0.5);
    }
    q.ParamByName("order_no").SetAsInteger(o.OrderNo);
    q.ParamByName("cust_no").SetAsInteger(o.CustNo);
    q.ParamByName("order_date").SetAsDateTime(EncodeDateTime(o.Year, o.Month, o.Day, 0, 0, 0, 0));
    q.ParamByName("total").SetAsFloat(static_cast<double>(cents) / 100);
    q.ExecSQL();
  }
  Statement(q,
            "insert into order_lines (order_no, line_no, product, qty, price, amount) values "
            "(:order_no, :line_no, :product, :qty, :price, :amount)");
  int line_no = 0;
  int order_no = 0;
  for (const TLine& l : kLines) {
    // Numbering restarts at 1 whenever OrderNo changes: order 1001 gets 1, 2, 3, order 1002 gets
    // 1, 2, and order 1003 gets 1.
    line_no = l.OrderNo == order_no ? line_no + 1 : 1;
    order_no = l.OrderNo;
    q.ParamByName("order_no").SetAsInteger(l.OrderNo);
    q.ParamByName("line_no").SetAsInteger(line_no);
    q.ParamByName("product").SetAsString(Utf8ToGbk(l.Product));
    q.ParamByName("qty").SetAsInteger(l.Qty);
    q.ParamByName("price").SetAsFloat(l.Price);
    // Uses the same cent rounding as the order total, so an order's amounts sum exactly to its
    // total. For example, 400 × 23.75 gives 9500.00.
    q.ParamByName("amount").SetAsFloat(
        static_cast<double>(l.Qty * static_cast<long long>(l.Price * 100 + 0.5)) / 100);
    q.ExecSQL();
  }
}

// Only Searchable varies between fields. Every field is stored as selectable and sortable, and
// never as auto-search or mandatory, using the strings "T" and "F".
void FillDictionary() {
  TQuery table(nullptr);
  Statement(table, "insert into rbTable (TableName, TableAlias) values (:TableName, :TableAlias)");
  TQuery field(nullptr);
  Statement(field,
            "insert into rbField (TableName, FieldName, FieldAlias, DataType, AutoSearch, "
            "Mandatory, Searchable, Selectable, Sortable) values (:TableName, :FieldName, "
            ":FieldAlias, :DataType, :AutoSearch, :Mandatory, :Searchable, :Selectable, "
            ":Sortable)");
  for (const TDictTable& t : kDictionary) {
    table.ParamByName("TableName").SetAsString(t.Table);
    // The table name is stored as given; only its alias is converted to GBK.
    table.ParamByName("TableAlias").SetAsString(Utf8ToGbk(t.Alias));
    table.ExecSQL();
    for (const TDictField& f : t.Fields) {
      field.ParamByName("TableName").SetAsString(t.Table);
      field.ParamByName("FieldName").SetAsString(f.Field);
      field.ParamByName("FieldAlias").SetAsString(Utf8ToGbk(f.Alias));
      field.ParamByName("DataType").SetAsString(f.DataType);
      field.ParamByName("AutoSearch").SetAsString("F");
      field.ParamByName("Mandatory").SetAsString("F");
      field.ParamByName("Searchable").SetAsString(f.Searchable ? "T" : "F");
      field.ParamByName("Selectable").SetAsString("T");
      field.ParamByName("Sortable").SetAsString("T");
      field.ExecSQL();
    }
  }
}

// The report exists only for this call. It is named rptReport, filled by build, and saved under
// folder_id with its display name converted to GBK.
void SaveSample(TStoreConnection& store, long long folder_id, const char* name_utf8,
                void (*build)(TppReport&)) {
  TppReport report(nullptr);
  report.SetName("rptReport");
  build(report);
  SaveReportToStore(store, report, folder_id, Utf8ToGbk(name_utf8));
}

}  // namespace

// The order matters: tables come before their rows, and folders before the reports saved in them.
// Six of the seven samples go into Sales; only the customer list goes into Customers.
void AddDemoData(TStoreConnection& store) {
  CreateTables(store);
  FillTables();
  FillDictionary();
  const long long sales = AddFolder(store, Utf8ToGbk("销售 Sales"), kRootParentId);
  const long long customers = AddFolder(store, Utf8ToGbk("客户 Customers"), kRootParentId);
  SaveSample(store, sales, "发票 Invoice", &BuildInvoiceReport);
  SaveSample(store, sales, "订单汇总 Order summary", &BuildOrderSummaryReport);
  SaveSample(store, sales, "客户订单 Orders by customer", &BuildOrdersByCustomerReport);
  SaveSample(store, customers, "客户名单 Customer list", &BuildCustomerListReport);
  SaveSample(store, sales, "送货单 Delivery note", &BuildDeliveryNoteReport);
  SaveSample(store, sales, "客户销售图 Sales chart", &BuildSalesChartReport);
  SaveSample(store, sales, "月度订单交叉表 Orders crosstab", &BuildOrdersCrossTabReport);
}

}  // namespace zorv::cli
