// SPDX-License-Identifier: Apache-2.0

#include "report/design/page_control.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"

namespace zorv {

TppTabSheet& TppPageControl::AddPage(std::string name) {
  // Names are not checked for duplicates, and the returned reference stays valid as the vector
  // grows, since each sheet lives behind its own pointer.
  pages_.push_back(std::make_unique<TppTabSheet>(std::move(name)));
  return *pages_.back();
}

TppTabSheet& TppPageControl::Pages(int index) const {
  // Example: with three pages, index 3 or -1 raises EListError naming this control.
  if (index < 0 || index >= PageCount()) {
    throw EListError(Format(N_("Page index out of bounds (%d) in %s"), index, name_.c_str()));
  }
  return *pages_[static_cast<size_t>(index)];
}

TppTabSheet* TppPageControl::FindPage(std::string_view name) const {
  for (const auto& p : pages_) {
    if (SameText(p->Name(), name)) return p.get();
  }
  return nullptr;
}

void TppPageControl::SetActivePage(TppTabSheet* page) {
  if (page != nullptr) {
    bool mine = false;
    // Membership is tested by address over all pages; a sheet of another control with the same
    // name is rejected.
    for (const auto& p : pages_) mine = mine || p.get() == page;
    if (!mine) throw EInvalidOperation(Format(N_("The page is not one of %s"), name_.c_str()));
    if (!page->TabVisible()) {
      throw EInvalidOperation(
          Format(N_("The page %s of %s is hidden"), page->Name().c_str(), name_.c_str()));
    }
  }
  // Null passes unchecked and clears the active page.
  active_ = page;
}

std::vector<TppTabSheet*> TppPageControl::VisiblePages() const {
  std::vector<TppTabSheet*> out;
  for (const auto& p : pages_) {
    // A page hidden after it became active is left out here even though ActivePage still returns
    // it.
    if (p->TabVisible()) out.push_back(p.get());
  }
  return out;
}

}  // namespace zorv
