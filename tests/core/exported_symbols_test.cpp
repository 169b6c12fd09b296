// SPDX-License-Identifier: Apache-2.0
// The runtime's dynamic symbol table holds its installed API and nothing of its internals: no
// class or function of a private header, nothing of an internal namespace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_support.h"

namespace zorv {
namespace {

namespace fs = std::filesystem;
using testing::Quote;
using testing::RunTool;

bool IsPrivateHeader(const fs::path& path) {
  return path.string().find("/private/") != std::string::npos ||
         path.filename().string().ends_with("_p.h");
}

// The names the runtime's private headers declare at namespace scope (classes, structs,
// functions), less those an installed header declares too (an overload of the API).
std::set<std::string> PrivateNames() {
  const std::regex type(R"(^(?:class|struct) (?:ZORV_API )?([A-Za-z_]\w*)\b[^;]*$)");
  const std::regex function(R"(^(?:ZORV_API )?[A-Za-z_][\w:<>,\*& ]*[\s\*&]([A-Z]\w*)\()");
  std::set<std::string> private_names;
  std::set<std::string> public_names;
  const fs::path platform = fs::path(ZORV_SOURCE_DIR) / "src" / "platform";
  for (const auto& e : fs::recursive_directory_iterator(platform)) {
    if (e.path().extension() != ".h") continue;
    std::set<std::string>& names = IsPrivateHeader(e.path()) ? private_names : public_names;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, type) || std::regex_search(line, m, function)) {
        names.insert(m[1]);
      }
    }
  }
  std::erase_if(private_names, [&](const std::string& n) { return public_names.contains(n); });
  return private_names;
}

// The namespace-scope name a demangled symbol belongs to: "zorv::render::TFoo::Bar(int)"
// gives "TFoo", "zorv::Baz(...)" gives "Baz".
std::string OwnerOf(const std::string& symbol) {
  std::string name = symbol.substr(0, symbol.find('('));
  if (name.starts_with("typeinfo for ") || name.starts_with("vtable for ")) {
    name = name.substr(name.find(" for ") + 5);
  }
  std::istringstream parts(std::regex_replace(name, std::regex("::"), " "));
  for (std::string part; parts >> part;) {
    if (!part.empty() && std::isupper(static_cast<unsigned char>(part[0]))) {
      return part.substr(0, part.find('<'));
    }
  }
  return {};
}

TEST(ExportedSymbolsTest, TheRuntimeExportsNothingOfItsInternals) {
  const std::string table = RunTool("nm -D --defined-only -C " +
                                    Quote(std::string(ZORV_BIN_DIR) + "/libzorvplatform.so"));
  const std::set<std::string> private_names = PrivateNames();
  ASSERT_GT(private_names.size(), 20u);  // the headers were found and read
  ASSERT_TRUE(private_names.contains("PrepareSql"));
  std::vector<std::string> leaks;
  int ours = 0;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 20) continue;
    const std::string symbol = line.substr(19);  // after the address and the kind
    if (symbol.find("zorv::") == std::string::npos) continue;
    ++ours;
    const bool internal_namespace = symbol.find("::detail::") != std::string::npos ||
                                    symbol.find("::engine::") != std::string::npos ||
                                    symbol.find("::backend::") != std::string::npos ||
                                    symbol.find("(anonymous namespace)") != std::string::npos;
    if (internal_namespace || private_names.contains(OwnerOf(symbol))) leaks.push_back(symbol);
  }
  EXPECT_GT(ours, 1000);  // the API is there
  std::string listing;
  for (const std::string& s : leaks) listing += "\n  " + s;
  EXPECT_TRUE(leaks.empty()) << leaks.size() << " internal symbols exported:" << listing;
}

}  // namespace
}  // namespace zorv
