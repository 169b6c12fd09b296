// SPDX-License-Identifier: Apache-2.0

#include "report/region.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppRegion, TppComponent, &CreateComponentOf<TppRegion>, &NoProperties)

}  // namespace zorv
