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
#include <limits>

#include "core/exception.h"
#include "core/object.h"
#include "script/script_ast.h"
#include "script/script_error.h"
#include "script/script_lexer.h"

namespace zorv::script {

namespace {

class TParser {
 public:
  TParser(TCompiledScript& script) : script_(script), source_(script.Source), lexer_(source_) {
    Advance();
  }

  TExprPtr ParseWholeExpression() {
    if (token_.Kind == TTokenKind::End) Fail("Expression expected but end of text found");
    TExprPtr e = Expression();
    if (token_.Kind != TTokenKind::End) Unexpected("end of the expression");
    return e;
  }

  TStmtPtr ParseWholeProgram() {
    while (IsWord("var")) VarSection();
    auto block = std::make_unique<TBlockStmt>(token_.Offset);
    if (IsWord("begin")) {
      block->Body.push_back(Statement());
      if (IsSymbol(TSymbol::Semicolon) || IsSymbol(TSymbol::Dot)) Advance();
    } else {
      StatementList(block->Body);
    }
    if (token_.Kind != TTokenKind::End) Unexpected("end of the script");
    return block;
  }

 private:
  // ---- declarations ----
  void VarSection() {
    Advance();  // var
    do {
      std::vector<std::pair<std::string, std::size_t>> names;
      for (;;) {
        const std::size_t at = token_.Offset;
        std::string name = Identifier("variable name");
        if (FindLocal(name) >= 0) FailAt(at, "Duplicate variable '" + name + "'");
        for (const auto& [other, where] : names) {
          if (SameText(other, name)) FailAt(at, "Duplicate variable '" + name + "'");
        }
        names.emplace_back(std::move(name), at);
        if (!IsSymbol(TSymbol::Comma)) break;
        Advance();
      }
      Expect(TSymbol::Colon, "':'");
      if (token_.Kind != TTokenKind::Identifier) Unexpected("type name");
      TScriptType type;
      if (!LookupTypeName(token_.Text, type)) Fail("Unknown type " + DescribeToken(token_));
      Advance();
      Expect(TSymbol::Semicolon, "';'");
      for (auto& [name, where] : names) {
        TScriptValue initial;
        initial.Type = type;
        script_.LocalDefaults.push_back(std::move(initial));
        local_names_.push_back(std::move(name));
      }
    } while (token_.Kind == TTokenKind::Identifier && !IsReservedWord(token_.Text));
  }

  int FindLocal(std::string_view name) const {
    for (std::size_t i = 0; i < local_names_.size(); ++i) {
      if (SameText(local_names_[i], name)) return static_cast<int>(i);
    }
    return -1;
  }

  // ---- statements ----
  void StatementList(std::vector<TStmtPtr>& body) {
    for (;;) {
      if (TStmtPtr s = Statement()) body.push_back(std::move(s));
      if (!IsSymbol(TSymbol::Semicolon)) return;
      Advance();
    }
  }

  TStmtPtr Statement() {
    TDepth depth(*this);
    const std::size_t at = token_.Offset;
    if (IsWord("begin")) {
      Advance();
      auto block = std::make_unique<TBlockStmt>(at);
      StatementList(block->Body);
      if (!IsWord("end")) Unexpected("'end'");
      Advance();
      return block;
    }
    if (IsWord("if")) {
      Advance();
      TExprPtr condition = Expression();
      if (!IsWord("then")) Unexpected("'then'");
      Advance();
      TStmtPtr then_part = Statement();
      TStmtPtr else_part;
      if (IsWord("else")) {
        Advance();
        else_part = Statement();
      }
      if (!then_part) then_part = std::make_unique<TBlockStmt>(at);
      return std::make_unique<TIfStmt>(at, std::move(condition), std::move(then_part),
                                       std::move(else_part));
    }
    if (token_.Kind != TTokenKind::Identifier || IsReservedWord(token_.Text)) {
      // An empty statement: allowed before ";", "end", "else" and the end of the text.
      if (token_.Kind == TTokenKind::End || IsSymbol(TSymbol::Semicolon) || IsWord("end") ||
          IsWord("else")) {
        return nullptr;
      }
      Unexpected("statement");
    }
    std::string name = Designator();
    if (IsSymbol(TSymbol::Assign)) {
      Advance();
      TExprPtr value = Expression();
      const int slot = FindLocal(name);
      if (slot >= 0) {
        return std::make_unique<TAssignLocalStmt>(
            at, slot, local_names_[static_cast<std::size_t>(slot)], std::move(value));
      }
      return std::make_unique<TAssignNameStmt>(at, std::move(name), std::move(value));
    }
    if (FindLocal(name) >= 0) Unexpected("':='");
    auto call = CallAfterName(at, std::move(name), /*as_value=*/false);
    if (!call) Unexpected("':=' or a procedure call");
    return std::make_unique<TCallStmt>(at, std::move(call));
  }

  // ---- expressions ----
  TExprPtr Expression() {
    const std::size_t at = token_.Offset;
    TExprPtr left = Simple();
    TBinaryOp op;
    if (RelationalOp(op)) {
      auto chain = std::make_unique<TChainExpr>(at, std::move(left));
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.push_back({op, op_at, Simple()});
      return chain;
    }
    return left;
  }

  TExprPtr Simple() {
    const std::size_t at = token_.Offset;
    TExprPtr first = Term();
    std::unique_ptr<TChainExpr> chain;
    TBinaryOp op;
    while (AddingOp(op)) {
      if (!chain) chain = std::make_unique<TChainExpr>(at, std::move(first));
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.push_back({op, op_at, Term()});
    }
    return chain ? std::move(chain) : std::move(first);
  }

  TExprPtr Term() {
    const std::size_t at = token_.Offset;
    TExprPtr first = Factor();
    std::unique_ptr<TChainExpr> chain;
    TBinaryOp op;
    while (MultiplyingOp(op)) {
      if (!chain) chain = std::make_unique<TChainExpr>(at, std::move(first));
      const std::size_t op_at = token_.Offset;
      Advance();
      chain->Links.push_back({op, op_at, Factor()});
    }
    return chain ? std::move(chain) : std::move(first);
  }

  TExprPtr Factor() {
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
        return Literal(at, TScriptValue::OfInteger(std::numeric_limits<std::int32_t>::min()));
      }
      TExprPtr operand = Factor();
      // Fold signs of number literals, so that -1.5 is one literal.
      if (auto* lit = dynamic_cast<TLiteralExpr*>(operand.get());
          lit != nullptr && op == TUnaryOp::Negate && lit->Value.Type == TScriptType::Extended) {
        lit->Value.Extended = -lit->Value.Extended;
        return operand;
      }
      return std::make_unique<TUnaryExpr>(at, op, std::move(operand));
    }
    switch (token_.Kind) {
      case TTokenKind::Integer: {
        auto e = Literal(at, TScriptValue::OfInteger(token_.Integer));
        Advance();
        return e;
      }
      case TTokenKind::Real: {
        auto e = Literal(at, TScriptValue::OfExtended(token_.Real));
        Advance();
        return e;
      }
      case TTokenKind::String: {
        if (token_.String.size() > kMaxScriptString) Fail("String literal too long");
        auto e = Literal(at, TScriptValue::OfString(token_.String));
        Advance();
        return e;
      }
      case TTokenKind::Symbol:
        if (IsSymbol(TSymbol::LParen)) {
          Advance();
          TExprPtr inner = Expression();
          Expect(TSymbol::RParen, "')'");
          return inner;
        }
        break;
      case TTokenKind::Identifier:
        if (IsWord("True") || IsWord("False")) {
          auto e = Literal(at, TScriptValue::OfBoolean(IsWord("True")));
          Advance();
          return e;
        }
        if (!IsReservedWord(token_.Text)) return NameOrCall();
        break;
      case TTokenKind::End:
        break;
    }
    Unexpected("expression");
  }

  TExprPtr NameOrCall() {
    const std::size_t at = token_.Offset;
    std::string name = Designator();
    if (IsSymbol(TSymbol::LBracket)) {
      if (FindLocal(name) >= 0) Fail("Variable '" + name + "' cannot be indexed");
      Advance();
      TExprPtr index = Expression();
      Expect(TSymbol::RBracket, "']'");
      return std::make_unique<TIndexExpr>(at, std::move(name), std::move(index));
    }
    const int slot = FindLocal(name);
    if (slot >= 0) {
      if (IsSymbol(TSymbol::LParen)) Fail("Variable '" + name + "' is not a function");
      return std::make_unique<TLocalExpr>(at, slot);
    }
    if (auto call = CallAfterName(at, name, /*as_value=*/true)) return call;
    return std::make_unique<TNameExpr>(at, std::move(name));
  }

  // A call of the registered routine name, its arguments read from here. Null when name is no
  // registered routine and no "(" follows (a name for the resolver).
  std::unique_ptr<TCallExpr> CallAfterName(std::size_t at, std::string name, bool as_value) {
    const bool has_args = IsSymbol(TSymbol::LParen);
    const std::uint64_t generation = script_.Registry.Generation();
    TraBoundFunction bound;
    bool known;
    try {
      known = name.find('.') == std::string::npos && script_.Registry.TryBind(name, bound);
    } catch (const EScriptError& e) {
      FailAt(at, "Function '" + name + "' cannot be called: " + e.Message());
    }
    if (!known) {
      if (has_args) FailAt(at, "Unknown function '" + name + "'");
      return nullptr;
    }
    const TraDeclaration& decl = *bound.Declaration;
    if (as_value && !decl.IsFunction) FailAt(at, "Procedure " + decl.Name + " has no value");
    std::vector<TExprPtr> args;
    if (has_args) {
      Advance();
      if (!IsSymbol(TSymbol::RParen)) {
        for (;;) {
          args.push_back(Expression());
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
    return std::make_unique<TCallExpr>(at, std::move(name), std::move(args), generation,
                                       std::move(bound));
  }

  std::string Designator() {
    std::string name = Identifier("identifier");
    while (IsSymbol(TSymbol::Dot)) {
      Advance();
      name += '.';
      name += Identifier("member name");
    }
    return name;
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

  // ---- tokens ----
  static TExprPtr Literal(std::size_t at, TScriptValue value) {
    return std::make_unique<TLiteralExpr>(at, std::move(value));
  }

  std::string Identifier(const char* what) {
    if (token_.Kind != TTokenKind::Identifier || IsReservedWord(token_.Text)) Unexpected(what);
    std::string name(token_.Text);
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
  void Advance() { lexer_.Next(token_); }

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
        p_.Fail(Format("Nesting deeper than %d levels", kMaxScriptNesting));
      }
    }
    ~TDepth() { --p_.depth_; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

   private:
    TParser& p_;
  };

  TCompiledScript& script_;
  std::string_view source_;
  TLexer lexer_;
  TToken token_;
  int depth_ = 0;
  std::vector<std::string> local_names_;
};

}  // namespace

std::unique_ptr<TCompiledScript> CompileExpression(std::string_view text,
                                                   const TraFunctionRegistry& registry) {
  auto script = std::make_unique<TCompiledScript>(std::string(text), registry);
  TParser parser(*script);
  script->Expression = parser.ParseWholeExpression();
  return script;
}

std::unique_ptr<TCompiledScript> CompileProgram(std::string_view text,
                                                const TraFunctionRegistry& registry) {
  auto script = std::make_unique<TCompiledScript>(std::string(text), registry);
  TParser parser(*script);
  script->Program = parser.ParseWholeProgram();
  return script;
}

}  // namespace zorv::script
