// SPDX-License-Identifier: Apache-2.0

#include "number_options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace zorv::cli {

CLI::Validator WholeNumberIn(long long lowest, long long highest, const char* what) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  const std::string fix = std::string("give ") + what + ", a whole number from " + range;
  return CLI::Validator(
      [lowest, highest, fix](std::string& text) -> std::string {
        const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
        const bool digits =
            text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
        const char* begin = text.data();
        const char* end = begin + text.size();
        long long value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (!digits || stop != end) return "'" + text + "' is not a whole number: " + fix;
        if (error == std::errc::result_out_of_range || value < lowest || value > highest) {
          return "'" + text + "' is out of range: " + fix;
        }
        text = std::to_string(value);  // "010" is ten, not the parser's octal eight
        return {};
      },
      "INT", "whole number");
}

CLI::Validator FolderKey() {
  return WholeNumberIn(0, std::numeric_limits<int32_t>::max(), "a folder key");
}

}  // namespace zorv::cli
