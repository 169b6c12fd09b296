// SPDX-License-Identifier: Apache-2.0

#include "script/declaration.h"

#include "core/message_catalog.h"
#include "core/object.h"
#include "script/script_error.h"
#include "script/script_lexer.h"

namespace zorv {

using script::TLexer;
using script::TSymbol;
using script::TToken;
using script::TTokenKind;

// Parameters ["f", "iDec"] with Name "rfRound" give "rfRound(f, iDec);". With no parameters the
// result is "Name;" even if the declaration had "()".
std::string TraDeclaration::CallText() const {
  std::string text = Name;
  if (!Params.empty()) {
    text += '(';
    for (std::size_t i = 0; i < Params.size(); ++i) {
      if (i > 0) text += ", ";
      text += Params[i].Name;
    }
    text += ')';
  }
  text += ';';
  return text;
}

namespace {

// Parses with one token of lookahead: token_ always holds the current unconsumed token, each
// helper tests it, and Advance reads the next.
class TDeclarationCompiler {
 public:
  explicit TDeclarationCompiler(std::string_view text)
      : text_(text),
        prefix_("Cannot compile the declaration '" + script::Shorten(text, 200) + "': "),
        lexer_(text, prefix_) {
    // Reads the first token so that Compile can test it.
    lexer_.Next(token_);
  }

  TraDeclaration Compile() {
    TraDeclaration decl;
    decl.Text = std::string(text_);
    if (IsWord("function")) {
      decl.IsFunction = true;
    } else if (IsWord("procedure")) {
      decl.IsFunction = false;
    } else {
      Fail(N_("'function' or 'procedure' expected"));
    }
    Advance();
    decl.Name = Identifier("routine name");
    // The parentheses are optional, and "()" is the same as none.
    if (IsSymbol(TSymbol::LParen)) {
      Advance();
      if (IsSymbol(TSymbol::RParen)) {
        Advance();
      } else {
        ParamGroups(decl);
      }
    }
    // Only a function takes ": Type"; a procedure that has one fails at the ';' expected next.
    if (decl.IsFunction) {
      Expect(TSymbol::Colon, "':' and the result type");
      decl.ResultType = TypeName();
    }
    Expect(TSymbol::Semicolon, "';'");
    // The empty body a routine is compiled with may follow.
    if (IsWord("begin")) {
      Advance();
      if (!IsWord("end")) Fail(N_("'end' expected"));
      Advance();
      Expect(TSymbol::Semicolon, "';'");
    }
    // Anything after the final ';' is an error.
    if (token_.Kind != TTokenKind::End) Fail(N_("end of the declaration expected"));
    return decl;
  }

 private:
  void ParamGroups(TraDeclaration& decl) {
    for (;;) {
      // A mode word applies to its whole group and is read afresh for each group.
      TraParamMode mode = TraParamMode::Value;
      if (IsWord("const")) {
        mode = TraParamMode::Const;
        Advance();
      } else if (IsWord("var")) {
        mode = TraParamMode::Var;
        Advance();
      } else if (IsWord("out") && !NextIsSeparator()) {
        mode = TraParamMode::Out;
        Advance();
      }
      // The group's first index, so the type read after ':' goes to every name in it: "b, c:
      // Integer" sets both b and c.
      const std::size_t first = decl.Params.size();
      for (;;) {
        const std::size_t at = token_.Offset;
        std::string name = Identifier("parameter name");
        for (const TraParamInfo& p : decl.Params) {
          // Compared without regard to case against the parameters of every group so far; the
          // error points at the repeated name.
          if (SameText(p.Name, name)) FailAt(at, "duplicate parameter name '" + name + "'");
        }
        // Extended holds the place until the group's type is read.
        decl.Params.push_back(TraParamInfo{std::move(name), TScriptType::Extended, mode});
        if (!IsSymbol(TSymbol::Comma)) break;
        Advance();
      }
      Expect(TSymbol::Colon, "':' and the parameter type");
      const TScriptType type = TypeName();
      for (std::size_t i = first; i < decl.Params.size(); ++i) decl.Params[i].Type = type;
      if (IsSymbol(TSymbol::Semicolon)) {
        Advance();
        continue;
      }
      Expect(TSymbol::RParen, "';' or ')'");
      return;
    }
  }

  // "out" is a directive, not a reserved word: "out: Integer" names a parameter out.
  bool NextIsSeparator() {
    // A copy of the lexer looks one token ahead, leaving lexer_ and token_ where they are.
    TLexer probe = lexer_;
    TToken next;
    probe.Next(next);
    return next.Kind == TTokenKind::Symbol &&
           (next.Symbol == TSymbol::Colon || next.Symbol == TSymbol::Comma);
  }

  TScriptType TypeName() {
    if (token_.Kind != TTokenKind::Identifier) Fail(N_("type name expected"));
    TScriptType type;
    if (!script::LookupTypeName(token_.Text, type)) {
      // An unknown type name fails at the offset of that name.
      FailAt(token_.Offset, "unknown type " + script::DescribeToken(token_));
    }
    Advance();
    return type;
  }

  std::string Identifier(const char* what) {
    // Reserved words are refused as names.
    if (token_.Kind != TTokenKind::Identifier || token_.Reserved) {
      Fail(std::string(what) + " expected");
    }
    std::string name(token_.Text);
    Advance();
    return name;
  }

  void Expect(TSymbol symbol, const char* what) {
    if (!IsSymbol(symbol)) Fail(std::string(what) + " expected");
    Advance();
  }

  bool IsWord(std::string_view word) const {
    return token_.Kind == TTokenKind::Identifier && SameText(token_.Text, word);
  }
  bool IsSymbol(TSymbol symbol) const {
    return token_.Kind == TTokenKind::Symbol && token_.Symbol == symbol;
  }
  void Advance() { lexer_.Next(token_); }

  [[noreturn]] void Fail(const std::string& what) {
    // Reports "<what> but <token> found" at the current token's offset.
    FailAt(token_.Offset, what + " but " + script::DescribeToken(token_) + " found");
  }
  [[noreturn]] void FailAt(std::size_t offset, const std::string& what) {
    script::FailAt(prefix_, text_, offset, what);
  }

  std::string_view text_;
  std::string prefix_;
  TLexer lexer_;
  TToken token_;
};

}  // namespace

TraDeclaration CompileDeclaration(std::string_view text) {
  return TDeclarationCompiler(text).Compile();
}

}  // namespace zorv
