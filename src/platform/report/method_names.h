// SPDX-License-Identifier: Apache-2.0
// TppMethodNames: how method-pointer properties travel in templates. A template holds a
// method by name; whoever loads and saves it (a designer, a host) says which names stand for
// which methods. Without one, method pointers are neither written nor accepted.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "core/method.h"

namespace zorv {

// Implemented by whoever loads and saves templates that hold method pointers, and handed to the
// template (TppReportTemplate::SetMethodNames); not owned there.
class ZORV_API TppMethodNames {
 public:
  virtual ~TppMethodNames() = default;
  // The name m is written under; empty to leave it out.
  virtual std::string NameOf(const TMethod& m) const = 0;
  // The method of that name, or one with a null Code when there is none.
  virtual TMethod MethodNamed(std::string_view name) const = 0;
};

}  // namespace zorv
