// SPDX-License-Identifier: Apache-2.0

#include "report/band_kinds.h"

namespace zorv {

// Each of the five band kinds names TppBand as its parent and is built through CreateComponentOf.
// NoProperties gives it no properties beyond those it inherits.
ZORV_IMPLEMENT_CLASS(TppTitleBand, TppBand, &CreateComponentOf<TppTitleBand>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppHeaderBand, TppBand, &CreateComponentOf<TppHeaderBand>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppFooterBand, TppBand, &CreateComponentOf<TppFooterBand>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppSummaryBand, TppBand, &CreateComponentOf<TppSummaryBand>, &NoProperties)
ZORV_IMPLEMENT_CLASS(TppPageStyle, TppBand, &CreateComponentOf<TppPageStyle>, &NoProperties)

}  // namespace zorv
