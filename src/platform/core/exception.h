// SPDX-License-Identifier: Apache-2.0
// The platform's exception family.
//
// Exception carries its message as platform text (GBK bytes). A message may hold a NUL
// character: what follows it is for code that reads the message, not for the user, and
// what() -- like every dialog -- stops there.
#pragma once

#include <exception>
#include <string>

#include "core/export.h"

namespace zorv {

// Each class of the family has its destructor defined in the runtime library, which makes the
// runtime the one home of its vtable and type information. An exception raised in a module a
// host loads can then outlive that module (a host that unloads it after catching).
class ZORV_API Exception : public std::exception {
 public:
  // message: platform text (GBK), in English as written in the code (see message_catalog.h);
  // the one that shows it translates it.
  explicit Exception(std::string message) : message_(std::move(message)) {}
  ~Exception() override;
  // The whole message, past any NUL character, as given or last set.
  const std::string& Message() const noexcept { return message_; }
  // Replaces the message, e.g. to add context before raising the exception again.
  void SetMessage(std::string message) { message_ = std::move(message); }
  // The message up to its first NUL character, as a C string valid while the exception lives
  // and its message is not set again.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Declares an exception class; pair it with ZORV_IMPLEMENT_EXCEPTION(Name) in a .cpp of the
// runtime library.
#define ZORV_EXCEPTION_CLASS(Name, Base) \
  class ZORV_API Name : public Base {    \
   public:                               \
    using Base::Base;                    \
    ~Name() override;                    \
  }
#define ZORV_IMPLEMENT_EXCEPTION(Name) Name::~Name() = default

ZORV_EXCEPTION_CLASS(EConvertError, Exception);      // a text that is not a value of the type
ZORV_EXCEPTION_CLASS(EFilerError, Exception);        // streaming and class registration
ZORV_EXCEPTION_CLASS(EReadError, EFilerError);       // a stream that cannot be read
ZORV_EXCEPTION_CLASS(EClassNotFound, EFilerError);   // a class name the registry does not hold
ZORV_EXCEPTION_CLASS(EListError, Exception);         // an index outside a list
ZORV_EXCEPTION_CLASS(EComponentError, Exception);    // naming and ownership of components
ZORV_EXCEPTION_CLASS(EPropertyError, Exception);     // property access by name
ZORV_EXCEPTION_CLASS(EInvalidOperation, Exception);  // a call the object's state does not allow
ZORV_EXCEPTION_CLASS(EAbort, Exception);             // a silent abort (e.g. a cancelled print)

// printf-style formatting into a std::string (the platform's Format).
ZORV_API std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The platform's text-to-integer conversion: optional blanks, an optional sign, decimal digits
// (or $/0x hexadecimal), within 32 bits. Anything else raises
// EConvertError("'<text>' is not a valid integer value").
ZORV_API int StrToInt(std::string_view text);
// As StrToInt, returning def in place of raising.
ZORV_API int StrToIntDef(std::string_view text, int def);
// 64-bit variant, same rules.
ZORV_API long long StrToInt64(std::string_view text);

}  // namespace zorv
