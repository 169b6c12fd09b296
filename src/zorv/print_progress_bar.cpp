// SPDX-License-Identifier: Apache-2.0

#include "print_progress_bar.h"

#include <cstdio>
#include <string>

namespace zorv::cli {

namespace {
TPrintProgressBar* current = nullptr;
// Short prints show nothing; the bar redraws at most this often.
constexpr auto kQuietTime = std::chrono::milliseconds(400);
constexpr auto kRedrawTime = std::chrono::milliseconds(100);
constexpr int kBarWidth = 24;
}  // namespace

TPrintProgressBar::TPrintProgressBar(bool draw)
    : draw_(draw), start_(std::chrono::steady_clock::now()) {
  previous_ = SetPrintProgressHandler([this](const TppPrintProgress& p) { return Step(p); });
  current = this;
}

TPrintProgressBar::~TPrintProgressBar() {
  Clear();
  SetPrintProgressHandler(std::move(previous_));
  if (current == this) current = nullptr;
}

TPrintProgressBar* TPrintProgressBar::Current() { return current; }

void TPrintProgressBar::Clear() {
  if (!drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

bool TPrintProgressBar::Step(const TppPrintProgress& progress) {
  if (!progress.CountingPages) pages_ = progress.Pages;
  if (!draw_) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kQuietTime || (drawn_ && now - last_draw_ < kRedrawTime)) return true;
  last_draw_ = now;
  // The page count is not known ahead, so the bar shows motion, and the figures show how far.
  std::string bar(kBarWidth, ' ');
  const int at = frame_++ % (2 * kBarWidth - 8);
  const int head = at < kBarWidth - 4 ? at : 2 * kBarWidth - 8 - at;
  for (int i = 0; i < 4; ++i) bar[static_cast<size_t>(head + i)] = '=';
  std::fprintf(stderr, "\r\033[Kzorv: [%s] %s page %d, %lld records", bar.c_str(),
               progress.CountingPages ? "counting," : "printing", progress.Pages, progress.Records);
  std::fflush(stderr);
  drawn_ = true;
  return true;
}

}  // namespace zorv::cli
