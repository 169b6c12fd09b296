// SPDX-License-Identifier: Apache-2.0

#include "report/design/report_fields.h"

#include "core/exception.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/dataview/query_data_view.h"
#include "report/design/data_catalog.h"
#include "report/report.h"

namespace zorv {

namespace {

// Finds the table whose SQL alias matches the field's table alias, compared with SameText, and
// asks the catalog for that table's field. The first matching table decides. A catalog that
// raises, or that has no such field, gives dtNotKnown, and so do a null catalog and an alias that
// no table carries.
TppDataType CatalogType(TDataCatalog* catalog, const TdaSQL& sql, const TdaSQLField& field) {
  if (catalog == nullptr) return TppDataType::dtNotKnown;
  for (int t = 0; t < sql.TableCount(); ++t) {
    const TdaSQLTable& table = sql.Tables(t);
    if (!SameText(table.SQLAlias(), field.TableAlias())) continue;
    try {
      const TCatalogField* f = catalog->FindField(table.TableName(), field.FieldName());
      return f != nullptr ? f->DataType : TppDataType::dtNotKnown;
    } catch (const Exception&) {
      return TppDataType::dtNotKnown;  // the list still shows the field
    }
  }
  return TppDataType::dtNotKnown;
}

}  // namespace

// Every data view gets an entry, even one with no fields, and only a query view's SQL is read for
// fields. Pipeline points at the view's own pipeline, not at a copy.
std::vector<TReportPipeline> ReportPipelines(const TppReport& report, TDataCatalog* catalog) {
  std::vector<TReportPipeline> out;
  const TdaDataModule& module = report.DataModule();
  for (int v = 0; v < module.DataViewCount(); ++v) {
    TdaDataView* view = module.DataViews(v);
    TppDataPipeline& pipeline = view->DataPipeline();
    TReportPipeline entry;
    entry.Pipeline = &pipeline;
    entry.Caption = pipeline.UserName().empty() ? pipeline.Name() : pipeline.UserName();
    if (auto* query = dynamic_cast<TdaQueryDataView*>(view)) {
      const TdaSQL& sql = query->SQL();
      for (int i = 0; i < sql.FieldCount(); ++i) {
        const TdaSQLField& f = sql.Fields(i);
        // A "*" selection names no column of its own, so it is not listed as a field.
        if (f.FieldName() == "*") continue;
        TReportField field;
        // Example: CUST_NO selected as NO gets Name "NO". With FieldAlias "Customer" its Caption
        // is "Customer", else "NO".
        field.Name = f.SQLAlias().empty() ? f.FieldName() : f.SQLAlias();
        field.Caption = f.FieldAlias().empty() ? field.Name : f.FieldAlias();
        // The query's own type wins; the catalog is asked only when the query leaves the type
        // dtNotKnown.
        field.DataType =
            f.DataType() != TppDataType::dtNotKnown ? f.DataType() : CatalogType(catalog, sql, f);
        entry.Fields.push_back(std::move(field));
      }
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// Integer, large integer, single, double and currency add up. Every other type, dtNotKnown
// included, gives false.
bool IsNumericType(TppDataType type) {
  switch (type) {
    case TppDataType::dtInteger:
    case TppDataType::dtLargeInt:
    case TppDataType::dtSingle:
    case TppDataType::dtDouble:
    case TppDataType::dtCurrency:
      return true;
    default:
      return false;
  }
}

}  // namespace zorv
