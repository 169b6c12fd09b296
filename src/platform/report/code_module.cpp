// SPDX-License-Identifier: Apache-2.0

#include "report/code_module.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {
using P = TraProgram;
const std::vector<TPropInfo>& ProgramProps() {
  static const std::vector<TPropInfo> p{
      props::String<P>("ComponentName", &P::ComponentName, &P::SetComponentName),
      props::String<P>("EventName", &P::EventName, &P::SetEventName),
      props::Sub<P, TStrings>("Source", &P::Source),
  };
  return p;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TraProgram, TPersistent, &CreateObjectOf<TraProgram>, &ProgramProps)
ZORV_IMPLEMENT_CLASS(TraCodeModule, TComponent, &CreateComponentOf<TraCodeModule>, &NoProperties)

void TraProgram::Assign(const TPersistent& source) {
  // Only another TraProgram (or a descendant) is copied property by property; any other source
  // goes to the base Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

TraProgram& TraCodeModule::Programs(int index) const {
  // The bounds check runs before the cast to size_t, so a negative index raises EListError instead
  // of wrapping to a huge position.
  if (index < 0 || index >= ProgramCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return *programs_[static_cast<size_t>(index)];
}

TraProgram* TraCodeModule::FindProgram(std::string_view component, std::string_view event) const {
  // Linear search in add order; when two programs match, the first one added is returned.
  for (const auto& p : programs_) {
    if (SameText(p->ComponentName(), component) && SameText(p->EventName(), event)) {
      return p.get();
    }
  }
  return nullptr;
}

TraProgram& TraCodeModule::SetProgram(std::string_view component, std::string_view event,
                                      std::string_view source) {
  // Reusing a found program means a second call for the same pair replaces its source rather than
  // adding a duplicate.
  TraProgram* p = FindProgram(component, event);
  if (p == nullptr) {
    programs_.push_back(std::make_unique<TraProgram>());
    p = programs_.back().get();
    // Names are set only on a new program; a found one keeps the names it already has.
    p->SetComponentName(std::string(component));
    p->SetEventName(std::string(event));
  }
  // SetText replaces the whole source, not appending to it.
  p->Source().SetText(source);
  return *p;
}

void TraCodeModule::DeleteProgram(std::string_view component, std::string_view event) {
  // Every match is removed, not just the first, so duplicate pairs read from a stream all go.
  std::erase_if(programs_, [&](const auto& p) {
    return SameText(p->ComponentName(), component) && SameText(p->EventName(), event);
  });
}

std::vector<TPersistent*> TraCodeModule::StreamChildren() const {
  std::vector<TPersistent*> out;
  // Pointers in add order; the module keeps ownership.
  for (const auto& p : programs_) out.push_back(p.get());
  return out;
}

TPersistent& TraCodeModule::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // The class info is compared by address, so only TraProgram itself is accepted, not a
  // descendant.
  if (&cls != &TraProgram::StaticClass()) {
    throw EInvalidOperation(Format(N_("A %s cannot be placed in a code module"), cls.Name));
  }
  // No duplicate check here: the empty program is appended and returned for the reader to fill, so
  // stream order becomes ProgramCount order.
  programs_.push_back(std::make_unique<TraProgram>());
  return *programs_.back();
}

}  // namespace zorv
