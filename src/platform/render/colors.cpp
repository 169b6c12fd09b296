// SPDX-License-Identifier: Apache-2.0

#include <cstdint>
#include <iterator>

#include "render/colors_p.h"

namespace zorv::render::detail {

bool ColorToRgb(TColor color, double& red, double& green, double& blue) {
  auto value = static_cast<std::uint32_t>(color);
  // A top byte of 0x80 marks a system colour, whose low byte indexes kSystem; an index past the
  // table gives black. Any other non-zero top byte returns false. Example: 0x000000FF gives red 1,
  // green 0, blue 0.
  if ((value & 0xFF000000u) == 0x80000000u) {
    // System colours, by index, as a classic desktop scheme paints them (0x00BBGGRR).
    static constexpr std::uint32_t kSystem[] = {
        0xC8C8C8, 0xA56E3A, 0x6A240A, 0x808080, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xB4B4B4, 0xFCFCF4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};
    std::uint32_t index = value & 0xFFu;
    value = index < std::size(kSystem) ? kSystem[index] : 0x000000;
  } else if ((value & 0xFF000000u) != 0) {
    return false;
  }
  red = (value & 0xFF) / 255.0;
  green = ((value >> 8) & 0xFF) / 255.0;
  blue = ((value >> 16) & 0xFF) / 255.0;
  return true;
}

}  // namespace zorv::render::detail
