// SPDX-License-Identifier: Apache-2.0
// Recursive-descent parser of report scripts.
//
// Grammar (keywords without regard to case):
//   program    = { "var" { names ":" type ";" } } ( "begin" statements "end" [";" | "."]
//                | statements )
//   statements = statement { ";" statement }
//   statement  = [ "begin" statements "end" | "if" expr "then" statement [ "else" statement ]
//                | designator ":=" expr | call ]
//   expr       = simple [ relop simple ]                 relop: = <> < > <= >=
//   simple     = term { ( "+" | "-" | "or" | "xor" ) term }
//   term       = factor { ( "*" | "/" | "div" | "mod" | "and" ) factor }
//   factor     = ( "-" | "+" | "not" ) factor | number | string | "True" | "False"
//              | "(" expr ")" | designator [ "(" [ expr { "," expr } ] ")" | "[" expr "]" ]
//   designator = identifier { "." identifier }
// Nesting depth is counted through factor and statement so that no text can exhaust the stack.
//
// Compiled for the editor (with a list to note errors in), an error in a statement or a
// variable declaration is noted and the parse goes on after the next ";" (or at the "end" or the
// end of the text that comes first), so one compile shows every mistake of the text. The
// lexer's errors end the parse: where the bad token ends is not known.
#include <limits>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "script/script_ast.h"
#include "script/script_error.h"
#include "script/script_lexer.h"

namespace zorv::script {

namespace {

// Errors noted after this many are not looked for: the rest of the text goes unread.
constexpr std::size_t kMaxNotedErrors = 100;

class TParser {
 public:
  TParser(TCompiledScript& script, std::vector<TScriptDiagnostic>* errors)
      : script_(script),
        arena_(script.Arena),
        source_(script.Source),
        lexer_(source_),
        errors_(errors) {
    Advance();
  }

  const TExpr* ParseWholeExpression() {
    if (token_.Kind == TTokenKind::End) Fail(N_("Expression expected but end of text found"));
    const TExpr* e = Expression();
    if (token_.Kind != TTokenKind::End) Unexpected("end of the expression");
    return e;
  }

  const TStmt* ParseWholeProgram() {
    while (IsWord("var")) VarSection();
    auto* block = Make<TBlockStmt>(token_.Offset);
    if (IsWord("begin")) {
      // A begin ... end block is never empty as a statement.
      Noting([&] { block->Body.Add(arena_, Statement()); });
      if (IsSymbol(TSymbol::Semicolon) || IsSymbol(TSymbol::Dot)) Advance();
    } else {
      StatementList(block->Body);
    }
    while (token_.Kind != TTokenKind::End) {
      if (!Noting([&] { Unexpected("end of the script"); })) return block;
      // The stray token is noted; the statements after it are compiled too.
      Advance();
      if (IsSymbol(TSymbol::Semicolon)) Advance();
      StatementList(block->Body);
    }
    return block;
  }

 private:
  // ---- declarations ----
  void VarSection() {
    Advance();  // var
    do {
      if (Noting([&] { VarGroup(); }) && IsSymbol(TSymbol::Semicolon)) Advance();
    } while (token_.Kind == TTokenKind::Identifier && !token_.Reserved);
  }

  // names ":" type ";"
  void VarGroup() {
    std::vector<std::pair<std::string_view, std::size_t>> names;
    for (;;) {
      const std::size_t at = token_.Offset;
      const std::string_view name = Identifier("variable name");
      if (FindLocal(name) >= 0) FailAt(at, "Duplicate variable '" + std::string(name) + "'");
      for (const auto& [other, where] : names) {
        if (SameText(other, name)) {
          FailAt(at, "Duplicate variable '" + std::string(name) + "'");
        }
      }
      names.emplace_back(name, at);
      if (!IsSymbol(TSymbol::Comma)) break;
      Advance();
    }
    Expect(TSymbol::Colon, "':'");
    if (token_.Kind != TTokenKind::Identifier) Unexpected("type name");
    TScriptType type;
    if (!LookupTypeName(token_.Text, type))
      Fail(Format(N_("Unknown type %s"), DescribeToken(token_).c_str()));
    Advance();
    Expect(TSymbol::Semicolon, "';'");
    for (auto& [name, where] : names) {
      TScriptValue initial;
      initial.Type = type;
      script_.LocalDefaults.push_back(std::move(initial));
      local_names_.push_back(name);
    }
  }

  int FindLocal(std::string_view name) const {
    for (std::size_t i = 0; i < local_names_.size(); ++i) {
      if (SameText(local_names_[i], name)) return static_cast<int>(i);
    }
    return -1;
  }

  // ---- statements ----
  void StatementList(TArenaList<const TStmt*>& body) {
    for (;;) {
      Noting([&] {
        if (const TStmt* s = Statement()) body.Add(arena_, s);
      });
      if (!IsSymbol(TSymbol::Semicolon)) return;
      Advance();
    }
  }

  // Runs parse. Compiling for the editor, an error in it is noted and the tokens up to the
  // next ";", "end" or the end of the text are skipped: true then. Otherwise the error passes.
  template <class TParse>
  bool Noting(TParse&& parse) {
    if (errors_ == nullptr) {
      parse();
      return false;
    }
    try {
      parse();
      return false;
    } catch (const EScriptError& e) {
      // What the lexer cannot read ends the parse, as does an error beyond the last noted.
      if (lexer_failed_ || errors_->size() >= kMaxNotedErrors) throw;
      errors_->push_back({e.Message(), e.Line(), e.Column()});
    }
    while (token_.Kind != TTokenKind::End && !IsSymbol(TSymbol::Semicolon) && !IsWord("end")) {
      Advance();
    }
    return true;
  }

  // Null for an empty statement.
  const TStmt* Statement() {
    TDepth depth(*this);
    const std::size_t at = token_.Offset;
    if (IsWord("begin")) {
      Advance();
      auto* block = Make<TBlockStmt>(at);
      StatementList(block->Body);
      if (!IsWord("end")) Unexpected("'end'");
      Advance();
      return block;
    }
    if (IsWord("if")) {
      Advance();
      const TExpr* condition = Expression();
      if (!IsWord("then")) Unexpected("'then'");
      Advance();
      const TStmt* then_part = Statement();
      const TStmt* else_part = nullptr;
      if (IsWord("else")) {
        Advance();
        else_part = Statement();
      }
      if (then_part == nullptr) then_part = Make<TBlockStmt>(at);
      return Make<TIfStmt>(at, condition, then_part, else_part);
    }
    if (token_.Kind != TTokenKind::Identifier || token_.Reserved) {
      // An empty statement: allowed before ";", "end", "else" and the end of the text.
      if (token_.Kind == TTokenKind::End || IsSymbol(TSymbol::Semicolon) || IsWord("end") ||
          IsWord("else")) {
        return nullptr;
      }
      Unexpected("statement");
    }
    const std::string_view name = Designator();
    if (IsSymbol(TSymbol::Assign)) {
      Advance();
      const TExpr* value = Expression();
      const int slot = FindLocal(name);
      if (slot >= 0) {
        return Make<TAssignLocalStmt>(at, slot, local_names_[static_cast<std::size_t>(slot)],
                                      value);
      }
      return Make<TAssignNameStmt>(at, name, value);
    }
    if (FindLocal(name) >= 0) Unexpected("':='");
    const TCallExpr* call = CallAfterName(at, name, /*as_value=*/false);
    if (call == nullptr) Unexpected("':=' or a procedure call");
    return Make<TCallStmt>(at, call);
  }

  // ---- expressions ----
  const TExpr* Expression() {
    const std::size_t at = token_.Offset;
    const TExpr* left = Simple();
    TBinaryOp op;
    if (RelationalOp(op)) {
      auto* chain = Make<TChainExpr>(at, left);
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.Add(arena_, {op, op_at, Simple()});
      return chain;
    }
    return left;
  }

  const TExpr* Simple() {
    const std::size_t at = token_.Offset;
    const TExpr* first = Term();
    TChainExpr* chain = nullptr;
    TBinaryOp op;
    while (AddingOp(op)) {
      if (chain == nullptr) chain = Make<TChainExpr>(at, first);
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.Add(arena_, {op, op_at, Term()});
    }
    return chain != nullptr ? chain : first;
  }

  const TExpr* Term() {
    const std::size_t at = token_.Offset;
    const TExpr* first = Factor();
    TChainExpr* chain = nullptr;
    TBinaryOp op;
    while (MultiplyingOp(op)) {
      if (chain == nullptr) chain = Make<TChainExpr>(at, first);
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.Add(arena_, {op, op_at, Factor()});
    }
    return chain != nullptr ? chain : first;
  }

  const TExpr* Factor() {
    TDepth depth(*this);
    const std::size_t at = token_.Offset;
    if (IsSymbol(TSymbol::Minus) || IsSymbol(TSymbol::Plus) || IsWord("not")) {
      const TUnaryOp op = IsSymbol(TSymbol::Minus)  ? TUnaryOp::Negate
                          : IsSymbol(TSymbol::Plus) ? TUnaryOp::Plus
                                                    : TUnaryOp::Not;
      Advance();
      // -2147483648 is the smallest Integer, though 2147483648 alone is not an Integer.
      if (op == TUnaryOp::Negate && token_.Kind == TTokenKind::Real &&
          token_.Text == "2147483648") {
        Advance();
        auto* e = Make<TLiteralExpr>(at);
        e->Integer = std::numeric_limits<std::int32_t>::min();
        return e;
      }
      const TExpr* operand = Factor();
      // Fold signs of number literals, so that -1.5 is one literal. The operand was made just
      // now by this parser: it may still change.
      if (const auto* lit = dynamic_cast<const TLiteralExpr*>(operand);
          lit != nullptr && op == TUnaryOp::Negate && lit->Type == TScriptType::Extended) {
        auto* folded = const_cast<TLiteralExpr*>(lit);
        folded->Extended = -folded->Extended;
        return folded;
      }
      return Make<TUnaryExpr>(at, op, operand);
    }
    switch (token_.Kind) {
      case TTokenKind::Integer: {
        auto* e = Make<TLiteralExpr>(at);
        e->Integer = token_.Integer;
        Advance();
        return e;
      }
      case TTokenKind::Real: {
        auto* e = Make<TLiteralExpr>(at);
        e->Type = TScriptType::Extended;
        e->Extended = token_.Real;
        Advance();
        return e;
      }
      case TTokenKind::String: {
        if (token_.String.size() > kMaxScriptString) Fail(N_("String literal too long"));
        auto* e = Make<TLiteralExpr>(at);
        e->Type = TScriptType::String;
        e->String = arena_.Copy(token_.String);
        Advance();
        return e;
      }
      case TTokenKind::Symbol:
        if (IsSymbol(TSymbol::LParen)) {
          Advance();
          const TExpr* inner = Expression();
          Expect(TSymbol::RParen, "')'");
          return inner;
        }
        break;
      case TTokenKind::Identifier:
        if (IsWord("True") || IsWord("False")) {
          auto* e = Make<TLiteralExpr>(at);
          e->Type = TScriptType::Boolean;
          e->Boolean = IsWord("True");
          Advance();
          return e;
        }
        if (!token_.Reserved) return NameOrCall();
        break;
      case TTokenKind::End:
        break;
    }
    Unexpected("expression");
  }

  const TExpr* NameOrCall() {
    const std::size_t at = token_.Offset;
    const std::string_view name = Designator();
    if (IsSymbol(TSymbol::LBracket)) {
      if (FindLocal(name) >= 0) Fail("Variable '" + std::string(name) + "' cannot be indexed");
      Advance();
      const TExpr* index = Expression();
      Expect(TSymbol::RBracket, "']'");
      return Make<TIndexExpr>(at, name, index);
    }
    const int slot = FindLocal(name);
    if (slot >= 0) {
      if (IsSymbol(TSymbol::LParen)) {
        Fail("Variable '" + std::string(name) + "' is not a function");
      }
      return Make<TLocalExpr>(at, slot);
    }
    if (const TCallExpr* call = CallAfterName(at, name, /*as_value=*/true)) return call;
    return Make<TNameExpr>(at, name);
  }

  // A call of the registered routine name, its arguments read from here. Null when name is no
  // registered routine and no "(" follows (a name for the resolver).
  const TCallExpr* CallAfterName(std::size_t at, std::string_view name, bool as_value) {
    const bool has_args = IsSymbol(TSymbol::LParen);
    const std::uint64_t generation = script_.Registry.Generation();
    TraBoundFunction bound;
    bool known;
    try {
      known = name.find('.') == std::string_view::npos && script_.Registry.TryBind(name, bound);
    } catch (const EScriptError& e) {
      FailAt(at, "Function '" + std::string(name) + "' cannot be called: " + e.Message());
    }
    if (!known) {
      if (has_args) FailAt(at, "Unknown function '" + std::string(name) + "'");
      return nullptr;
    }
    const TraDeclaration& decl = *bound.Declaration;
    if (as_value && !decl.IsFunction) FailAt(at, "Procedure " + decl.Name + " has no value");
    TArenaList<const TExpr*> args;
    if (has_args) {
      Advance();
      if (!IsSymbol(TSymbol::RParen)) {
        for (;;) {
          args.Add(arena_, Expression());
          if (!IsSymbol(TSymbol::Comma)) break;
          Advance();
        }
      }
      Expect(TSymbol::RParen, "')' or ','");
    }
    if (static_cast<int>(args.size()) != decl.ParamCount()) {
      FailAt(at, Format("%s takes %d argument%s, not %zu", decl.Name.c_str(), decl.ParamCount(),
                        decl.ParamCount() == 1 ? "" : "s", args.size()));
    }
    return Make<TCallExpr>(at, name, args, generation, std::move(bound));
  }

  // The name as written, or the dotted path joined without blanks; a view into the arena.
  std::string_view Designator() {
    const std::string_view first = Identifier("identifier");
    if (!IsSymbol(TSymbol::Dot)) return first;
    std::string name(first);
    while (IsSymbol(TSymbol::Dot)) {
      Advance();
      name += '.';
      name += Identifier("member name");
    }
    return arena_.Copy(name);
  }

  bool RelationalOp(TBinaryOp& op) const {
    if (token_.Kind != TTokenKind::Symbol) return false;
    switch (token_.Symbol) {
      case TSymbol::Equal:
        op = TBinaryOp::Equal;
        return true;
      case TSymbol::NotEqual:
        op = TBinaryOp::NotEqual;
        return true;
      case TSymbol::Less:
        op = TBinaryOp::Less;
        return true;
      case TSymbol::Greater:
        op = TBinaryOp::Greater;
        return true;
      case TSymbol::LessEqual:
        op = TBinaryOp::LessEqual;
        return true;
      case TSymbol::GreaterEqual:
        op = TBinaryOp::GreaterEqual;
        return true;
      default:
        return false;
    }
  }
  bool AddingOp(TBinaryOp& op) const {
    if (IsSymbol(TSymbol::Plus))
      op = TBinaryOp::Add;
    else if (IsSymbol(TSymbol::Minus))
      op = TBinaryOp::Subtract;
    else if (IsWord("or"))
      op = TBinaryOp::Or;
    else if (IsWord("xor"))
      op = TBinaryOp::Xor;
    else
      return false;
    return true;
  }
  bool MultiplyingOp(TBinaryOp& op) const {
    if (IsSymbol(TSymbol::Star))
      op = TBinaryOp::Multiply;
    else if (IsSymbol(TSymbol::Slash))
      op = TBinaryOp::Divide;
    else if (IsWord("div"))
      op = TBinaryOp::IntDiv;
    else if (IsWord("mod"))
      op = TBinaryOp::Mod;
    else if (IsWord("and"))
      op = TBinaryOp::And;
    else
      return false;
    return true;
  }

  template <class T, class... TArgs>
  T* Make(TArgs&&... args) {
    return arena_.Make<T>(std::forward<TArgs>(args)...);
  }

  // ---- tokens ----
  // The identifier as written: a view into the source.
  std::string_view Identifier(const char* what) {
    if (token_.Kind != TTokenKind::Identifier || token_.Reserved) Unexpected(what);
    const std::string_view name = token_.Text;
    Advance();
    return name;
  }

  void Expect(TSymbol symbol, const char* what) {
    if (!IsSymbol(symbol)) Unexpected(what);
    Advance();
  }

  bool IsWord(std::string_view word) const {
    return token_.Kind == TTokenKind::Identifier && SameText(token_.Text, word);
  }
  bool IsSymbol(TSymbol symbol) const {
    return token_.Kind == TTokenKind::Symbol && token_.Symbol == symbol;
  }
  void Advance() {
    try {
      lexer_.Next(token_);
    } catch (const EScriptError&) {
      lexer_failed_ = true;
      throw;
    }
  }

  [[noreturn]] void Unexpected(const char* what) {
    std::string message = std::string(what) + " expected but " + DescribeToken(token_) + " found";
    if (message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 32);
    Fail(message);
  }
  [[noreturn]] void Fail(const std::string& what) { FailAt(token_.Offset, what); }
  [[noreturn]] void FailAt(std::size_t offset, const std::string& what) {
    script::FailAt({}, source_, offset, what);
  }

  // Counts one level of nesting for as long as it lives.
  class TDepth {
   public:
    explicit TDepth(TParser& p) : p_(p) {
      if (++p_.depth_ > kMaxScriptNesting) {
        p_.Fail(Format(N_("Nesting deeper than %d levels"), kMaxScriptNesting));
      }
    }
    ~TDepth() { --p_.depth_; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

   private:
    TParser& p_;
  };

  TCompiledScript& script_;
  TScriptArena& arena_;
  std::string_view source_;
  TLexer lexer_;
  TToken token_;
  int depth_ = 0;
  std::vector<std::string_view> local_names_;  // views into the source
  std::vector<TScriptDiagnostic>* errors_;     // null: the first error passes out
  bool lexer_failed_ = false;
};

}  // namespace

void CompileExpression(TCompiledScript& script) {
  TParser parser(script, nullptr);
  script.Expression = parser.ParseWholeExpression();
}

void CompileProgram(TCompiledScript& script) {
  TParser parser(script, nullptr);
  script.Program = parser.ParseWholeProgram();
}

std::vector<TScriptDiagnostic> CheckProgram(TCompiledScript& script) {
  std::vector<TScriptDiagnostic> errors;
  try {
    TParser parser(script, &errors);
    script.Program = parser.ParseWholeProgram();
  } catch (const EScriptError& e) {
    errors.push_back({e.Message(), e.Line(), e.Column()});
  }
  return errors;
}

}  // namespace zorv::script
