// SPDX-License-Identifier: Apache-2.0

#include "ui/print_dialog.h"

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TPrintDialog, TForm, nullptr, &NoProperties)

void TPrintDialog::SetCopies(int v) {
  // The accepted range is 1..9999; when the value is rejected, copies_ keeps its old value.
  if (v < 1 || v > 9999) throw EConvertError(Format(N_("%d is not a valid number of copies"), v));
  copies_ = v;
}

void TPrintDialog::SetPageRange(int from, int to) {
  // from equal to to is a single page: (3, 3) prints page 3 alone, while (3, 2) or (0, 5) raises.
  // The two fields change together or not at all.
  if (from < 1 || to < from) {
    throw EConvertError(Format(N_("Pages %d to %d are not a valid page range"), from, to));
  }
  from_page_ = from;
  to_page_ = to;
}

}  // namespace zorv
