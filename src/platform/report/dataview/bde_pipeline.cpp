// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/bde_pipeline.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "data/data_set.h"
#include "data/data_source.h"
#include "data/field.h"

namespace zorv {

namespace {
using P = TppBDEPipeline;
// The property table, built once on first use: one stored reference, DataSource, read and written
// through DataSource and SetDataSource.
const std::vector<TPropInfo>& BdePipelineProps() {
  static const std::vector<TPropInfo> p{
      props::Ref<P, TDataSource>("DataSource", &P::DataSource, &P::SetDataSource),
  };
  return p;
}

}  // namespace

// Smallint and Integer both map to dtInteger; any field type without a case here gives dtNotKnown
// rather than raising.
TppDataType PipelineDataType(TFieldType type) {
  switch (type) {
    case TFieldType::ftString:
      return TppDataType::dtString;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
      return TppDataType::dtInteger;
    case TFieldType::ftLargeint:
      return TppDataType::dtLargeInt;
    case TFieldType::ftBoolean:
      return TppDataType::dtBoolean;
    case TFieldType::ftFloat:
      return TppDataType::dtDouble;
    case TFieldType::ftDate:
      return TppDataType::dtDate;
    case TFieldType::ftTime:
      return TppDataType::dtTime;
    case TFieldType::ftDateTime:
      return TppDataType::dtDateTime;
    case TFieldType::ftMemo:
      return TppDataType::dtMemo;
    case TFieldType::ftBlob:
      return TppDataType::dtBLOB;
    default:
      break;
  }
  return TppDataType::dtNotKnown;
}

// Registers the class under TppDataPipeline, created through CreateComponentOf, with
// BdePipelineProps as its property table.
ZORV_IMPLEMENT_CLASS(TppBDEPipeline, TppDataPipeline, &CreateComponentOf<TppBDEPipeline>,
                     &BdePipelineProps)

void TppBDEPipeline::SetDataSource(TDataSource* source) {
  // The same source again returns early, so the free notification is neither dropped nor asked for
  // a second time.
  if (source == data_source_) return;
  // Drops the old source's free notification first, so freeing that source later no longer reaches
  // this pipeline.
  if (data_source_ != nullptr) data_source_->RemoveFreeNotification(this);
  data_source_ = source;
  if (source != nullptr) source->FreeNotification(this);
}

void TppBDEPipeline::Notification(TComponent* component, TOperation operation) {
  TppDataPipeline::Notification(component, operation);
  // Clears the pointer when the source is freed, so DataSet and RequireDataSet then see no source
  // instead of a freed one.
  if (operation == TOperation::opRemove && component == data_source_) data_source_ = nullptr;
}

TDataSet* TppBDEPipeline::DataSet() const {
  return data_source_ != nullptr ? data_source_->DataSet() : nullptr;
}

// Checks the source first and then its data set, so the message says which of the two is missing.
TDataSet& TppBDEPipeline::RequireDataSet() const {
  if (data_source_ == nullptr) {
    throw EInvalidOperation(Format(N_("Pipeline %s has no data source"), Name().c_str()));
  }
  TDataSet* ds = data_source_->DataSet();
  if (ds == nullptr) {
    throw EInvalidOperation(
        Format(N_("The data source of pipeline %s has no data set"), Name().c_str()));
  }
  return *ds;
}

// Open raises when there is no data set, while Close below does nothing in that case.
void TppBDEPipeline::Open() { RequireDataSet().Open(); }

void TppBDEPipeline::Close() {
  if (TDataSet* ds = DataSet()) ds->Close();
}

bool TppBDEPipeline::Active() const {
  TDataSet* ds = DataSet();
  return ds != nullptr && ds->Active();
}

void TppBDEPipeline::First() {
  TDataSet& ds = RequireDataSet();
  // Opens an inactive data set, so First works without a prior Open.
  if (!ds.Active()) ds.Open();
  ds.First();
}

// Unlike First, Next does not open the data set.
void TppBDEPipeline::Next() { RequireDataSet().Next(); }

bool TppBDEPipeline::Eof() const {
  TDataSet* ds = DataSet();
  // A missing or inactive data set reads as at the end, so a First/Eof/Next loop over it ends
  // without reading a record.
  return ds == nullptr || !ds->Active() || ds->Eof();
}

int TppBDEPipeline::FieldCount() const {
  TDataSet* ds = DataSet();
  // Zero when inactive, even if the data set has fields defined.
  return ds != nullptr && ds->Active() ? ds->FieldCount() : 0;
}

std::string TppBDEPipeline::FieldName(int index) const {
  // Does not check Active, unlike FieldCount.
  return RequireDataSet().Fields().Fields(index).FieldName();
}

TppFieldValue TppBDEPipeline::FieldValue(std::string_view field) const {
  TDataSet& ds = RequireDataSet();
  TField* f = ds.FindField(field);
  if (f == nullptr) {
    throw EInvalidOperation(Format(N_("Pipeline %s has no field named '%s'"), Name().c_str(),
                                   std::string(field).c_str()));
  }
  TppFieldValue v;
  v.DataType = PipelineDataType(f->DataType());
  // A null field gives a value with DataType set and Value left at its default.
  if (f->IsNull()) return v;
  // Smallint 5 yields DataType dtInteger and Value AsLargeInt 5; Memo and any type without a case
  // here are read with AsString.
  switch (f->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      v.Value = f->AsLargeInt();
      break;
    case TFieldType::ftBoolean:
      v.Value = f->AsBoolean();
      break;
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      // Float is read with AsFloat, and Date, Time and DateTime with AsDateTime, into the same
      // Value.
      v.Value = f->DataType() == TFieldType::ftFloat ? f->AsFloat() : f->AsDateTime();
      break;
    case TFieldType::ftBlob:
      v.Value = f->AsBlob();
      break;
    default:
      v.Value = f->AsString();
      break;
  }
  return v;
}

}  // namespace zorv
