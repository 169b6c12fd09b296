// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/data_view.h"

#include "core/prop_helpers.h"

namespace zorv {

namespace {
using V = TdaDataView;
// Description is the only property a data view registers; no factory is given, since TdaDataView
// itself is abstract.
const std::vector<TPropInfo>& DataViewProps() {
  static const std::vector<TPropInfo> p{
      props::String<V>("Description", &V::Description, &V::SetDescription),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TdaDataView, TComponent, nullptr, &DataViewProps)

}  // namespace zorv
