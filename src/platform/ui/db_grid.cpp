// SPDX-License-Identifier: Apache-2.0

#include "ui/db_grid.h"

#include <limits>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/properties.h"
#include "data/data_source.h"

namespace zorv {

namespace {

const std::vector<TPropInfo>& ColumnTitleProps() {
  static const std::vector<TPropInfo> props{
      MakeProp<TColumnTitle>(
          "Caption", TTypeKind::tkString, [](const TColumnTitle& t) { return TValue(t.Caption()); },
          [](TColumnTitle& t, const TValue& v) { t.SetCaption(ValueAsString(v)); },
          TValue(std::string())),
  };
  return props;
}

const std::vector<TPropInfo>& ColumnProps() {
  static const std::vector<TPropInfo> props{
      MakeProp<TColumn>(
          "FieldName", TTypeKind::tkString, [](const TColumn& c) { return TValue(c.FieldName()); },
          [](TColumn& c, const TValue& v) { c.SetFieldName(ValueAsString(v)); },
          TValue(std::string())),
      MakeProp<TColumn>(
          "Width", TTypeKind::tkInteger,
          [](const TColumn& c) { return TValue(static_cast<long long>(c.Width())); },
          [](TColumn& c, const TValue& v) {
            // The value arrives as a long long, so it is range-checked before the narrowing cast.
            // For example, 4294967360 (2^32 + 64) would otherwise wrap to 64 and be accepted
            // without error.
            const long long w = ValueAsInteger(v);
            if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) {
              // Only values outside int's range raise EPropertyError here. A negative value inside
              // int's range goes on to SetWidth, which raises EConvertError instead.
              throw EPropertyError(Format(N_("Column width %lld is out of range"), w));
            }
            c.SetWidth(static_cast<int>(w));
          },
          TValue(static_cast<long long>(TColumn::kDefaultWidth))),
  };
  return props;
}

const std::vector<TPropInfo>& GridProps() {
  // The table is built in a lambda so that an entry can be adjusted after construction, which
  // MakeProp's arguments do not allow. It still runs only once, because it initialises the static.
  static const std::vector<TPropInfo> props = [] {
    std::vector<TPropInfo> p{
        MakeProp<TCustomDBGrid>(
            "DataSource", TTypeKind::tkClass,
            [](const TCustomDBGrid& g) { return TValue(static_cast<TObject*>(g.DataSource())); },
            [](TCustomDBGrid& g, const TValue& v) {
              // SetDataSource does the free-notification bookkeeping, so a property write relinks
              // the grid just as a direct call does.
              g.SetDataSource(ObjectAs<TDataSource>(ValueAsObject(v)));
            }),
    };
    // p.back() is the DataSource entry, the table's only entry. This line records TDataSource's
    // class as the class the property holds.
    p.back().PropClass = &TDataSource::StaticClass();
    return p;
  }();
  return props;
}

}  // namespace

// Each line gives the class, its base, its factory and its property table. Components are made
// through CreateComponentOf and the persistent values through CreateObjectOf.
ZORV_IMPLEMENT_CLASS(TColumnTitle, TPersistent, &CreateObjectOf<TColumnTitle>, &ColumnTitleProps)
ZORV_IMPLEMENT_CLASS(TColumn, TPersistent, &CreateObjectOf<TColumn>, &ColumnProps)
ZORV_IMPLEMENT_CLASS(TDBGridColumns, TPersistent, &CreateObjectOf<TDBGridColumns>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TCustomDBGrid, TComponent, &CreateComponentOf<TCustomDBGrid>, &GridProps)
ZORV_IMPLEMENT_CLASS(TDBGrid, TCustomDBGrid, &CreateComponentOf<TDBGrid>, &NoProperties)

void TColumn::SetWidth(int v) {
  // Zero is accepted. When the value is rejected, width_ keeps its old value.
  if (v < 0) throw EConvertError(Format(N_("Column width %d is negative"), v));
  width_ = v;
}

TColumn* TDBGridColumns::Items(int index) const {
  // The check runs on the int before the size_t cast, so a negative index such as -1 is rejected
  // here rather than turning into a huge unsigned index.
  if (index < 0 || index >= Count()) {
    throw EListError(Format(N_("Grid column index out of bounds (%d): the grid has %d columns"),
                            index, Count()));
  }
  return columns_[static_cast<size_t>(index)].get();
}

// emplace_back returns the new unique_ptr. The column stays owned by the list. Because vector
// growth moves only the unique_ptrs, a returned pointer stays valid until Clear runs or the list
// is destroyed.
TColumn* TDBGridColumns::Add() { return columns_.emplace_back(std::make_unique<TColumn>()).get(); }

// Going through SetDataSource removes the free notification registered with the current source
// before the grid is destroyed.
TCustomDBGrid::~TCustomDBGrid() { SetDataSource(nullptr); }

void TCustomDBGrid::SetDataSource(TDataSource* source) {
  // Setting the same source again is a no-op, so its notification is neither removed nor
  // registered twice.
  if (source == data_source_) return;
  // The old source is unlinked before the pointer changes and the new one is linked after, so only
  // the current source is registered at any time.
  if (data_source_ != nullptr) RemoveFreeNotification(data_source_);
  data_source_ = source;
  if (data_source_ != nullptr) FreeNotification(data_source_);
}

void TCustomDBGrid::Notification(TComponent* component, TOperation operation) {
  // The base class handles the notification first; the grid then reacts only to its own source
  // being removed.
  TComponent::Notification(component, operation);
  // Clearing the pointer when the source is freed keeps DataSource() from returning a dangling
  // pointer. There is nothing to unregister, because the source is already going away.
  if (operation == TOperation::opRemove && component == data_source_) data_source_ = nullptr;
}

namespace {
// The platform library's load: hosts and templates find the grid classes by name.
__attribute__((constructor)) void RegisterGridClassesAtLoad() {
  // The constructor attribute runs this when the library loads, before main. It registers all five
  // grid classes, so lookup by name works from the start.
  RegisterClasses({&TCustomDBGrid::StaticClass(), &TDBGrid::StaticClass(), &TColumn::StaticClass(),
                   &TColumnTitle::StaticClass(), &TDBGridColumns::StaticClass()});
}
}  // namespace

}  // namespace zorv
