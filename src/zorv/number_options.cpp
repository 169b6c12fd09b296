// SPDX-License-Identifier: Apache-2.0

#include "number_options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::cli {

CLI::Validator WholeNumberIn(long long lowest, long long highest, const char* what) {
  return CLI::Validator(
      [lowest, highest, what](std::string& text) -> std::string {
        // first skips one leading '-' so that the digit check covers only what follows; the empty
        // text and "-" alone both fail, since the size must exceed first.
        const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
        const bool digits =
            text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
        const char* begin = text.data();
        const char* end = begin + text.size();
        long long value = 0;
        // from_chars reads the sign too. With all digits it reaches end even on overflow, where it
        // sets result_out_of_range, so 99999999999999999999 gets the range message and not the
        // not-a-number one.
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (!digits || stop != end) {
          return Format(N_("'%s' is not a whole number: give %s, a whole number from %lld to %lld"),
                        text.c_str(), what, lowest, highest);
        }
        if (error == std::errc::result_out_of_range || value < lowest || value > highest) {
          return Format(N_("'%s' is out of range: give %s, a whole number from %lld to %lld"),
                        text.c_str(), what, lowest, highest);
        }
        // The value's own digits replace the text, so "-007" reaches the parser as "-7".
        text = std::to_string(value);  // "010" is ten, not the parser's octal eight
        return {};
      },
      "INT", "whole number");
}

CLI::Validator FolderKey() {
  // The range is 0 to 2147483647, the largest int32_t; "-1" gets the out-of-range message.
  return WholeNumberIn(0, std::numeric_limits<int32_t>::max(), N_("a folder key"));
}

}  // namespace zorv::cli
