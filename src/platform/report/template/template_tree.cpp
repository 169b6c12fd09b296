// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_tree.h"

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

std::string TTemplatePos::Describe() const {
  return Binary ? Format("offset %zu", At) : Format("line %zu", At);
}

// The count accumulates across calls, so one budget per read caps the whole template: 1048576
// elements pass, and the next one raises at its pos.
void TTemplateBudget::Take(const TTemplatePos& pos, size_t count) {
  used_ += count;
  if (used_ > kMaxTemplateElements) {
    throw EReadError(Format(N_("Template %s: more than %zu objects, properties and list items"),
                            pos.Describe().c_str(), kMaxTemplateElements));
  }
}

}  // namespace zorv
