/*
 * Stubs a pipeline over a data-layer source. The source pointer is only stored. Open, First, Next,
 * FieldName and FieldValue raise EInvalidOperation through NoDataSource. The state queries answer
 * as a closed, empty pipeline: inactive, at end, no fields and no template store.
 */
#include "report/bde_pipeline.h"

#include "core/exception.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppBDEPipeline, TppDataPipeline, &CreateComponentOf<TppBDEPipeline>,
                     &NoProperties)

// Until the data layer is linked in, the source is only kept, never dereferenced.
void TppBDEPipeline::SetDataSource(TDataSource* source) { data_source_ = source; }

void TppBDEPipeline::NoDataSource() const {
  throw EInvalidOperation(Format("Pipeline %s has no data source", Name().c_str()));
}

void TppBDEPipeline::Open() { NoDataSource(); }
void TppBDEPipeline::Close() {}
bool TppBDEPipeline::Active() const { return false; }
void TppBDEPipeline::First() { NoDataSource(); }
void TppBDEPipeline::Next() { NoDataSource(); }
bool TppBDEPipeline::Eof() const { return true; }
int TppBDEPipeline::FieldCount() const { return 0; }
// No return statement is needed because NoDataSource is [[noreturn]] and always throws.
std::string TppBDEPipeline::FieldName(int /*index*/) const { NoDataSource(); }
TppFieldValue TppBDEPipeline::FieldValue(std::string_view /*field*/) const { NoDataSource(); }
TppTemplateStore* TppBDEPipeline::TemplateStore() { return nullptr; }

}  // namespace zorv
