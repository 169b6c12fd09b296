// SPDX-License-Identifier: Apache-2.0
// TppBDEPipeline: a pipeline over a data source of the data layer; its records are the rows of
// the source's data set, read as the data set streams them. An owned component.
#pragma once

#include <memory>

#include "core/export.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

class TDataSource;
class TDataSet;
enum class TFieldType;

// The pipeline's data type for a field of the data layer.
ZORV_API TppDataType PipelineDataType(TFieldType type);

// A pipeline whose records are the rows of a data source's data set. Without a data source,
// or with one that has no data set, Open, First, Next, FieldName and FieldValue raise
// EInvalidOperation naming the pipeline; the others read as closed and empty.
class ZORV_API TppBDEPipeline : public TppDataPipeline {
  ZORV_DECLARE_CLASS()
 public:
  // With no data source.
  explicit TppBDEPipeline(TComponent* owner) : TppDataPipeline(owner) {}

  // Not owned; cleared when the source is freed.
  TDataSource* DataSource() const { return data_source_; }
  void SetDataSource(TDataSource* source);
  // The source's data set, or null when there is no source or it has none.
  TDataSet* DataSet() const override;

  void Open() override;
  void Close() override;
  bool Active() const override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  int FieldCount() const override;
  std::string FieldName(int index) const override;
  TppFieldValue FieldValue(std::string_view field) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The data set, or an Exception naming the pipeline when there is none.
  TDataSet& RequireDataSet() const;

  TDataSource* data_source_ = nullptr;
};

}  // namespace zorv
