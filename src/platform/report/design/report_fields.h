// SPDX-License-Identifier: Apache-2.0
// The report's pipelines and their fields as the data views define them: what the designer's
// field list shows and the group dialog offers as break fields. A field's Name is the column
// its pipeline reads (the SQL alias when the query names one); its type comes from the query's
// definition, else from the catalog when one is given (tables of the designer's database).
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "report/report_types.h"

namespace zorv {

class TDataCatalog;
class TppDataPipeline;
class TppReport;

// A field of a pipeline.
struct ZORV_API TReportField {
  std::string Name;     // the column the pipeline reads: the SQL alias, else the field's name
  std::string Caption;  // the name designers see: the field alias, else Name
  TppDataType DataType = TppDataType::dtNotKnown;  // dtNotKnown when neither source knows it
};

// A pipeline of a data view, with its fields.
struct ZORV_API TReportPipeline {
  TppDataPipeline* Pipeline = nullptr;  // the data view's; not owned
  std::string Caption;                  // its user name, else its name
  // The selected fields of a query view, in its order ("*" left out); empty for other views.
  std::vector<TReportField> Fields;
};

// The pipelines of the report's data views, in the data module's order. A catalog that cannot
// be read for a table leaves that table's types unknown.
ZORV_API std::vector<TReportPipeline> ReportPipelines(const TppReport& report,
                                                      TDataCatalog* catalog);

// Whether values of the type add up (a sum makes sense).
ZORV_API bool IsNumericType(TppDataType type);

}  // namespace zorv
