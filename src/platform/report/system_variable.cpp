#include "report/system_variable.h"

#include "core/exception.h"
#include "report/prop_helpers.h"

namespace zorv {

namespace {
using S = TppSystemVariable;
const std::vector<TPropInfo>& SystemVariableProps() {
  static const std::vector<TPropInfo> p{
      props::String<S>("DisplayFormat", &S::DisplayFormat, &S::SetDisplayFormat),
      props::Enum<S, TppVarType>("VarType", VarTypeNames(), &S::VarType, &S::SetVarType,
                                 TppVarType::vtPrintDateTime),
  };
  return p;
}

bool StartsWith(std::string_view s, size_t at, std::string_view token) {
  return s.size() - at >= token.size() && s.compare(at, token.size(), token) == 0;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppSystemVariable, TppCustomText, &CreateComponentOf<TppSystemVariable>,
                     &SystemVariableProps)

std::string FormatDateTime(std::string_view format, std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  struct Token {
    const char* Text;
    int Value;
    int Width;
  };
  const Token tokens[] = {
      {"yyyy", t.tm_year + 1900, 4}, {"yy", (t.tm_year + 1900) % 100, 2},
      {"mm", t.tm_mon + 1, 2},       {"m", t.tm_mon + 1, 1},
      {"dd", t.tm_mday, 2},          {"d", t.tm_mday, 1},
      {"hh", t.tm_hour, 2},          {"h", t.tm_hour, 1},
      {"nn", t.tm_min, 2},           {"n", t.tm_min, 1},
      {"ss", t.tm_sec, 2},           {"s", t.tm_sec, 1},
  };
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '\'') {
      size_t end = format.find('\'', i + 1);
      if (end == std::string_view::npos) end = format.size();
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    bool matched = false;
    for (const Token& token : tokens) {
      if (StartsWith(format, i, token.Text)) {
        out += Format("%0*d", token.Width, token.Value);
        i += std::string_view(token.Text).size();
        matched = true;
        break;
      }
    }
    if (!matched) out += format[i++];
  }
  return out;
}

std::string TppSystemVariable::Text(int page_no, int page_count, std::time_t printed) const {
  switch (var_type_) {
    case TppVarType::vtPageNo:
      return std::to_string(page_no);
    case TppVarType::vtPageCount:
      return std::to_string(page_count);
    case TppVarType::vtPageNoDesc:
      return Format("Page %d of %d", page_no, page_count);
    case TppVarType::vtPrintDateTime:
      return FormatDateTime(display_format_.empty() ? "yyyy-mm-dd hh:nn:ss" : display_format_,
                            printed);
    case TppVarType::vtDate:
      return FormatDateTime(display_format_.empty() ? "yyyy-mm-dd" : display_format_, printed);
    case TppVarType::vtTime:
      return FormatDateTime(display_format_.empty() ? "hh:nn:ss" : display_format_, printed);
  }
  return {};
}

}  // namespace zorv
