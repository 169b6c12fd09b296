// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zorv::gui {

namespace {

long long Nanoseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

}  // namespace

TPreviewTiming::TPreviewTiming() {
  if (const char* path = std::getenv("ZORV_PREVIEW_TIMING")) path_ = path;
}

void TPreviewTiming::Painted() {
  // Only the first paint sets first_paint_; the zero time_point means "not painted yet", so later
  // paints leave the recorded time as it stands.
  if (Enabled() && first_paint_ == Clock::time_point{}) first_paint_ = Clock::now();
}

void TPreviewTiming::LayOutStarted() {
  // Turned measures each stall from last_turn_, so this is where the first gap starts.
  if (Enabled()) last_turn_ = Clock::now();
}

void TPreviewTiming::Turned() {
  if (!Enabled()) return;
  const Clock::time_point now = Clock::now();
  const Clock::duration stall = now - last_turn_;
  longest_stall_ = std::max(longest_stall_, stall);
  // A stall that began before the first paint is part of the wait for the first page.
  if (first_paint_ != Clock::time_point{} && last_turn_ >= first_paint_) {
    longest_stall_after_paint_ = std::max(longest_stall_after_paint_, stall);
  }
  // Each turn ends one gap and starts the next.
  last_turn_ = now;
}

void TPreviewTiming::LayOutEnded(int pages) {
  if (!Enabled()) return;
  // The stretch from the last turn to the end of the layout counts as a stall too.
  Turned();
  // If the file cannot be opened, nothing is written and no error is raised.
  if (FILE* out = std::fopen(path_.c_str(), "w")) {
    std::fprintf(out,
                 "first_paint_ns %lld\nlongest_stall_ns %lld\nlongest_stall_after_paint_ns "
                 "%lld\npages %d\n",
                 Nanoseconds(first_paint_.time_since_epoch()), Nanoseconds(longest_stall_),
                 Nanoseconds(longest_stall_after_paint_), pages);
    std::fclose(out);
  }
}

}  // namespace zorv::gui
