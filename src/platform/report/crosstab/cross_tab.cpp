// SPDX-License-Identifier: Apache-2.0

#include "report/crosstab/cross_tab.h"

#include <utility>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

namespace {
using Dim = TppCrossTabDimension;
const std::vector<TPropInfo>& DimensionProps() {
  static const std::vector<TPropInfo> p{
      props::String<Dim>("Caption", &Dim::Caption, &Dim::SetCaption),
      props::String<Dim>("DataField", &Dim::DataField, &Dim::SetDataField),
      props::Enum<Dim, TppDateGrouping>("DateGrouping", DateGroupingNames(), &Dim::DateGrouping,
                                        &Dim::SetDateGrouping, TppDateGrouping::dgNone),
      props::String<Dim>("DisplayFormat", &Dim::DisplayFormat, &Dim::SetDisplayFormat),
      props::String<Dim>("Expression", &Dim::Expression, &Dim::SetExpression),
      props::Enum<Dim, TppCrossTabSort>("SortOrder", CrossTabSortNames(), &Dim::SortOrder,
                                        &Dim::SetSortOrder, TppCrossTabSort::soAscending),
      props::Int<Dim>("SortValue", &Dim::SortValue, &Dim::SetSortValue, 0, 0, 1000),
  };
  // SortValue is the only numeric property here; DateGrouping and SortOrder stream as names from
  // the lists defined below.
  return p;
}

using V = TppCrossTabValue;
const std::vector<TPropInfo>& ValueProps() {
  static const std::vector<TPropInfo> p{
      props::Enum<V, TppCrossTabCalc>("Calc", CrossTabCalcNames(), &V::Calc, &V::SetCalc,
                                      TppCrossTabCalc::vcSum),
      props::String<V>("Caption", &V::Caption, &V::SetCaption),
      props::String<V>("DataField", &V::DataField, &V::SetDataField),
      props::String<V>("DisplayFormat", &V::DisplayFormat, &V::SetDisplayFormat),
      props::String<V>("Expression", &V::Expression, &V::SetExpression),
  };
  return p;
}

using X = TppCrossTab;
const std::vector<TPropInfo>& CrossTabProps() {
  static const std::vector<TPropInfo> p{
      // In Units, whose default differs by unit: always written.
      props::NoDefault(props::Float<X>("CellHeight", &X::CellHeight, &X::SetCellHeight, 0)),
      props::NoDefault(props::Float<X>("CellWidth", &X::CellWidth, &X::SetCellWidth, 0)),
      props::Ref<X, TppDataPipeline>("DataPipeline", &X::DataPipeline, &X::SetDataPipeline),
      props::Sub<X, TFont>("Font", &X::Font),
      props::Bool<X>("ShowColumnTotals", &X::ShowColumnTotals, &X::SetShowColumnTotals, true),
      props::Bool<X>("ShowGrandTotal", &X::ShowGrandTotal, &X::SetShowGrandTotal, true),
      props::Bool<X>("ShowRowTotals", &X::ShowRowTotals, &X::SetShowRowTotals, true),
      props::String<X>("TotalCaption", &X::TotalCaption, &X::SetTotalCaption, "Total"),
  };
  return p;
}

// Returns the element or raises EListError; Erase and Move also call it purely as a bounds check.
template <class T>
T& At(const std::vector<std::unique_ptr<T>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return *list[static_cast<size_t>(index)];
}

template <class T>
void Erase(std::vector<std::unique_ptr<T>>& list, int index) {
  // The result is discarded; the call only throws on a bad index, so erase never sees an
  // out-of-range iterator.
  At(list, index);
  list.erase(list.begin() + index);
}

template <class T>
void Move(std::vector<std::unique_ptr<T>>& list, int index, int by) {
  At(list, index);
  // Only the sign of by counts, giving one step either way: index 2 with by -5 swaps with 1, and
  // by 0 moves down to 3.
  const int to = index + (by < 0 ? -1 : 1);
  // Moving the first item up or the last down is a silent no-op, but only after index itself
  // passed the check.
  if (to < 0 || static_cast<size_t>(to) >= list.size()) return;
  std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(to)]);
}
}  // namespace

// The base dimension registers no factory, so only row and column dimensions can be created by
// class.
ZORV_IMPLEMENT_CLASS(TppCrossTabDimension, TPersistent, nullptr, &DimensionProps)
ZORV_IMPLEMENT_CLASS(TppRowDimension, TppCrossTabDimension, &CreateObjectOf<TppRowDimension>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TppColumnDimension, TppCrossTabDimension, &CreateObjectOf<TppColumnDimension>,
                     &NoProperties)
ZORV_IMPLEMENT_CLASS(TppCrossTabValue, TPersistent, &CreateObjectOf<TppCrossTabValue>, &ValueProps)
ZORV_IMPLEMENT_CLASS(TppCrossTab, TppComponent, &CreateComponentOf<TppCrossTab>, &CrossTabProps)

const std::vector<std::string>& DateGroupingNames() {
  // These lists supply the names the Enum properties above read and write.
  static const std::vector<std::string> n{"dgNone", "dgYear", "dgQuarter", "dgMonth", "dgDay"};
  return n;
}

const std::vector<std::string>& CrossTabSortNames() {
  static const std::vector<std::string> n{"soAscending", "soDescending", "soValueAscending",
                                          "soValueDescending"};
  return n;
}

const std::vector<std::string>& CrossTabCalcNames() {
  static const std::vector<std::string> n{"vcSum", "vcCount", "vcAverage",
                                          "vcMin", "vcMax",   "vcDistinctCount"};
  return n;
}

void TppCrossTabDimension::Assign(const TPersistent& source) {
  // Any dimension kind is accepted, so a row dimension can take a column dimension's settings.
  if (source.InheritsFrom(TppCrossTabDimension::StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

void TppCrossTabValue::Assign(const TPersistent& source) {
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

TppCrossTab::TppCrossTab(TComponent* owner) : TppComponent(owner) {}

TppCrossTab::~TppCrossTab() = default;

void TppCrossTab::SetCellWidth(float v) {
  // The check is on the converted micrometre value, not on v in Units; zero and negative values
  // raise EConvertError and leave the old width.
  const TMicrons m = ToMicrons(v, Units(), "CellWidth");
  if (m <= 0)
    throw EConvertError(Format(N_("CellWidth must be above zero, not %g"), static_cast<double>(v)));
  cell_width_ = m;
}

void TppCrossTab::SetCellHeight(float v) {
  const TMicrons m = ToMicrons(v, Units(), "CellHeight");
  if (m <= 0)
    throw EConvertError(
        Format(N_("CellHeight must be above zero, not %g"), static_cast<double>(v)));
  cell_height_ = m;
}

void TppCrossTab::SetDataPipeline(TppDataPipeline* pipeline) {
  // FreeNotification makes the pipeline report its removal to Notification below. Setting null
  // stores null without undoing an earlier registration.
  pipeline_ = pipeline;
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppCrossTab::Notification(TComponent* component, TOperation operation) {
  TppComponent::Notification(component, operation);
  // The base class handles the notice first; then a pipeline being freed is cleared so the
  // crosstab keeps no dangling pointer.
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

TppRowDimension& TppCrossTab::AddRowDimension(std::string field) {
  // Appended at the end and returned so the caller can set the rest, such as Caption or SortOrder.
  rows_.push_back(std::make_unique<TppRowDimension>());
  rows_.back()->SetDataField(std::move(field));
  return *rows_.back();
}

TppColumnDimension& TppCrossTab::AddColumnDimension(std::string field) {
  columns_.push_back(std::make_unique<TppColumnDimension>());
  columns_.back()->SetDataField(std::move(field));
  return *columns_.back();
}

TppCrossTabValue& TppCrossTab::AddValue(std::string field, TppCrossTabCalc calc) {
  values_.push_back(std::make_unique<TppCrossTabValue>());
  values_.back()->SetDataField(std::move(field));
  // Calc is set after DataField; ReadChild passes vcSum, and streamed properties then overwrite
  // both.
  values_.back()->SetCalc(calc);
  return *values_.back();
}

void TppCrossTab::DeleteRowDimension(int index) { Erase(rows_, index); }
void TppCrossTab::DeleteColumnDimension(int index) { Erase(columns_, index); }
void TppCrossTab::DeleteValue(int index) { Erase(values_, index); }
void TppCrossTab::MoveRowDimension(int index, int by) { Move(rows_, index, by); }
void TppCrossTab::MoveColumnDimension(int index, int by) { Move(columns_, index, by); }

// Written as rows, then columns, then values; ReadChild routes each child to its own list by
// class, so each list keeps its order on reading.
std::vector<TPersistent*> TppCrossTab::StreamChildren() const {
  std::vector<TPersistent*> out;
  for (const auto& d : rows_) out.push_back(d.get());
  for (const auto& d : columns_) out.push_back(d.get());
  for (const auto& v : values_) out.push_back(v.get());
  return out;
}

TPersistent& TppCrossTab::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // Class infos are compared by address, so each kind must match exactly; the empty item is
  // appended and returned for the reader to fill.
  if (&cls == &TppRowDimension::StaticClass()) return AddRowDimension({});
  if (&cls == &TppColumnDimension::StaticClass()) return AddColumnDimension({});
  if (&cls == &TppCrossTabValue::StaticClass()) return AddValue({}, TppCrossTabCalc::vcSum);
  throw EInvalidOperation(
      Format(N_("A %s cannot be placed in crosstab %s"), cls.Name, Name().c_str()));
}

void TppCrossTab::Assign(const TPersistent& source) {
  // The base copies component properties first. A source that is not a crosstab stops here.
  TppComponent::Assign(source);
  // Without the self check, clearing the lists would free the very items about to be copied.
  if (!source.InheritsFrom(StaticClass()) || &source == this) return;
  const auto& other = static_cast<const TppCrossTab&>(source);
  rows_.clear();
  columns_.clear();
  values_.clear();
  // Each item is rebuilt as a new owned object and filled through its Assign, so the two crosstabs
  // share no dimension or value.
  for (const auto& d : other.rows_) AddRowDimension({}).Assign(*d);
  for (const auto& d : other.columns_) AddColumnDimension({}).Assign(*d);
  for (const auto& v : other.values_) AddValue({}, TppCrossTabCalc::vcSum).Assign(*v);
}

}  // namespace zorv
