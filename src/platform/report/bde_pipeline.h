// TppBDEPipeline: a pipeline over a data source of the data layer; its records are the rows of
// the source's data set. An owned component.
//
// The data layer is wired in separately: until then DataSource can only be null, and the
// iteration and the template store report that the pipeline has no data source.
#pragma once

#include "report/data_pipeline.h"

namespace zorv {

class TDataSource;

class TppBDEPipeline : public TppDataPipeline {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppBDEPipeline(TComponent* owner) : TppDataPipeline(owner) {}

  // Not owned. (Wiring: with the data layer linked, the setter also asks the source for free
  // notification and Notification clears the reference.)
  TDataSource* DataSource() const { return data_source_; }
  void SetDataSource(TDataSource* source);

  void Open() override;
  void Close() override;
  bool Active() const override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  int FieldCount() const override;
  std::string FieldName(int index) const override;
  TppFieldValue FieldValue(std::string_view field) const override;
  // Over the source's data set: a table or live query holding the template rows.
  TppTemplateStore* TemplateStore() override;

 private:
  [[noreturn]] void NoDataSource() const;

  TDataSource* data_source_ = nullptr;
};

}  // namespace zorv
