// SPDX-License-Identifier: Apache-2.0
// Registration of the six report-language functions with the function registry.
#pragma once

namespace zorv::rapfuncs {

// Registers BigAmount, BigAmountZeroZip, BigAmountNoWord, Trim, rfRound and BigNumber, in
// that order; a name already registered gets the new class.
void RegisterRapFunctions();
// Unregisters the six names in the same order (not reversed); missing names are skipped.
void UnregisterRapFunctions();

}  // namespace zorv::rapfuncs
