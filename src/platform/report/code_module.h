// SPDX-License-Identifier: Apache-2.0
// TraCodeModule: the report scripts of a template, as text. Each program is the code of one
// event of one component (a variable's OnCalc, say); a program with an empty ComponentName
// holds declarations shared by the others. The script layer runs them at print time.
// An owned component of its report; it owns its programs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/persistence.h"
#include "core/strings.h"

namespace zorv {

// One script: a value-like persistent owned by its code module.
class ZORV_API TraProgram : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TraProgram() = default;

  // The Name of the component and the event the script handles ("Total", "OnCalc"). An empty
  // ComponentName marks the declarations the module's other programs share.
  const std::string& ComponentName() const { return component_name_; }
  void SetComponentName(std::string v) { component_name_ = std::move(v); }
  const std::string& EventName() const { return event_name_; }
  void SetEventName(std::string v) { event_name_ = std::move(v); }
  // The script's lines (platform text).
  TStrings& Source() { return source_; }
  const TStrings& Source() const { return source_; }

  void Assign(const TPersistent& source) override;

 private:
  std::string component_name_;
  std::string event_name_;
  TStringList source_;
};

// The report scripts of a template, one program per component event. Made and freed by its
// report (TppReport::CodeModule); it owns its programs.
class ZORV_API TraCodeModule : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // With no program.
  explicit TraCodeModule(TComponent* owner) : TComponent(owner) {}

  // The programs, in the order they were added. Programs raises EListError when index is out
  // of range.
  int ProgramCount() const { return static_cast<int>(programs_.size()); }
  TraProgram& Programs(int index) const;
  // The program of that component's event (names without regard to case), or null.
  TraProgram* FindProgram(std::string_view component, std::string_view event) const;
  // Sets the source of that component's event, adding the program when there is none.
  TraProgram& SetProgram(std::string_view component, std::string_view event,
                         std::string_view source);
  // Frees the program of that component's event (names without regard to case), if any.
  void DeleteProgram(std::string_view component, std::string_view event);
  // Frees every program.
  void Clear() { programs_.clear(); }

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

 private:
  std::vector<std::unique_ptr<TraProgram>> programs_;
};

}  // namespace zorv
