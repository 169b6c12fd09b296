// SPDX-License-Identifier: Apache-2.0
// TPreviewTiming: what a benchmark reads of a preview run in another process. With
// ZORV_PREVIEW_TIMING naming a file, the window writes there, when its layout ends, the
// monotonic clock's time of the first page painted, the longest time the event loop went
// unturned while the report was laid out and the longest once the first page was painted (what
// a person feels while the rest lays out; nanoseconds), and the pages made. Unset: nothing.
#pragma once

#include <chrono>
#include <string>

namespace zorv::gui {

class TPreviewTiming {
 public:
  TPreviewTiming();

  bool Enabled() const { return !path_.empty(); }
  // A page painted on screen.
  void Painted();
  // The event loop turned while laying out.
  void Turned();
  // The layout has started (from) or ended (the figures written).
  void LayOutStarted();
  void LayOutEnded(int pages);

 private:
  using Clock = std::chrono::steady_clock;
  std::string path_;
  Clock::time_point first_paint_{};
  Clock::time_point last_turn_{};
  Clock::duration longest_stall_{};
  Clock::duration longest_stall_after_paint_{};
};

}  // namespace zorv::gui
