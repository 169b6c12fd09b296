// SPDX-License-Identifier: Apache-2.0

#include "report/report_classes.h"

#include "core/object.h"
#include "report/band_kinds.h"
#include "report/bar_code.h"
#include "report/brush.h"
#include "report/chart/chart.h"
#include "report/code_module.h"
#include "report/crosstab/cross_tab.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_dictionary.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_bar_code.h"
#include "report/db_image.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/image.h"
#include "report/label.h"
#include "report/line.h"
#include "report/memo.h"
#include "report/pen.h"
#include "report/picture.h"
#include "report/region.h"
#include "report/report.h"
#include "report/shape.h"
#include "report/sub_report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv {

// Hands the class registry one list of StaticClass descriptors: the report and its template and
// printer settings, the five fixed band kinds, the printable components with their pen, brush and
// picture, charts and crosstabs with their parts, groups and group bands, subreports and child
// reports, regions, memos, pipelines, the data module and query view with their SQL parts, code
// modules and the data dictionary.
void RegisterReportClasses() {
  // RegisterAtLoad below calls this when the library is loaded, so the classes can be found by
  // name without any call from the host; a later explicit call passes the same list again, and
  // what a repeated registration does is up to RegisterClasses.
  RegisterClasses({
      &TppReport::StaticClass(),
      &TppReportTemplate::StaticClass(),
      &TppTemplateDatabaseSettings::StaticClass(),
      &TppPrinterSetup::StaticClass(),
      &TppTitleBand::StaticClass(),
      &TppHeaderBand::StaticClass(),
      &TppDetailBand::StaticClass(),
      &TppFooterBand::StaticClass(),
      &TppSummaryBand::StaticClass(),
      &TppPageStyle::StaticClass(),
      &TppLabel::StaticClass(),
      &TppDBText::StaticClass(),
      &TppLine::StaticClass(),
      &TppVariable::StaticClass(),
      &TppSystemVariable::StaticClass(),
      &TPen::StaticClass(),
      &TppShape::StaticClass(),
      &TBrush::StaticClass(),
      &TppImage::StaticClass(),
      &TppDBImage::StaticClass(),
      &TPicture::StaticClass(),
      &TppBarCode::StaticClass(),
      &TppDBBarCode::StaticClass(),
      // Charts and crosstabs.
      &TppChart::StaticClass(),
      &TppDBChart::StaticClass(),
      &TppChartSeries::StaticClass(),
      &TppCrossTab::StaticClass(),
      &TppRowDimension::StaticClass(),
      &TppColumnDimension::StaticClass(),
      &TppCrossTabValue::StaticClass(),
      // Layout: groups, subreports, regions, memos.
      &TppGroup::StaticClass(),
      &TppGroupHeaderBand::StaticClass(),
      &TppGroupFooterBand::StaticClass(),
      &TppSubReport::StaticClass(),
      &TppChildReport::StaticClass(),
      &TppRegion::StaticClass(),
      &TppMemo::StaticClass(),
      &TppDBMemo::StaticClass(),
      &TppDataPipeline::StaticClass(),
      &TppBDEPipeline::StaticClass(),
      &TdaDataModule::StaticClass(),
      &TdaQueryDataView::StaticClass(),
      &TdaSQL::StaticClass(),
      &TdaSQLTable::StaticClass(),
      &TdaSQLField::StaticClass(),
      &TdaSQLCriteria::StaticClass(),
      &TdaSQLGroup::StaticClass(),
      &TdaSQLOrder::StaticClass(),
      &TraCodeModule::StaticClass(),
      &TraProgram::StaticClass(),
      &TppDataDictionary::StaticClass(),
      &TppDataDictionaryBuilderSettings::StaticClass(),
  });
}

namespace {
// The platform library's load: every process that links it can find the report classes.
__attribute__((constructor)) void RegisterAtLoad() { RegisterReportClasses(); }
}  // namespace

}  // namespace zorv
