// SPDX-License-Identifier: Apache-2.0
// Report scripts from arbitrary bytes: compiled as an expression and as a program, and run with
// the six functions registered and a resolver that knows a few names. Every failure must be a
// platform Exception; anything else (a crash, another exception, a sanitizer report) is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/exception.h"
#include "rapfuncs/rap_func_registration.h"
#include "script/script_program.h"

namespace {

class TNames : public zorv::TScriptNameResolver {
 public:
  bool ReadName(std::string_view name, zorv::TScriptValue& value) override {
    if (zorv::SameText(name, "Value")) {
      value = value_;
      return true;
    }
    if (zorv::SameText(name, "Report.PageNo")) {
      value.SetInteger(7);
      return true;
    }
    return false;
  }
  bool WriteName(std::string_view name, const zorv::TScriptValue& value) override {
    if (!zorv::SameText(name, "Value")) return false;
    value_ = value;
    return true;
  }
  bool ReadIndexed(std::string_view object, const zorv::TScriptValue& index,
                   zorv::TScriptValue& value) override {
    if (!zorv::SameText(object, "plOrders")) return false;
    if (index.Type == zorv::TScriptType::String && index.String == "Amount") {
      value.SetExtended(1234.56L);
    } else {
      value.SetString("Acme");
    }
    return true;
  }

 private:
  zorv::TScriptValue value_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  zorv::rapfuncs::RegisterRapFunctions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TNames names;
  try {
    zorv::TScriptExpression expr(text);
    zorv::TScriptValue result;
    expr.Evaluate(result, &names);
    expr.Evaluate(result, &names);  // a second run reuses the call caches
  } catch (const zorv::Exception&) {
  }
  try {
    zorv::TScriptProgram program(text);
    program.Run(&names);
  } catch (const zorv::Exception&) {
  }
  return 0;
}
