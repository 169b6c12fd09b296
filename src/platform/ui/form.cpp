// SPDX-License-Identifier: Apache-2.0

#include "ui/form.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TForm, TComponent, nullptr, &NoProperties)

const std::vector<std::string>& WindowStateNames() {
  // The names are in the same order as TWindowState's enumerators, so a state's integer value is
  // the index of its name.
  static const std::vector<std::string> names{"wsNormal", "wsMinimized", "wsMaximized"};
  return names;
}

}  // namespace zorv
