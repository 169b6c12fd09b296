// SPDX-License-Identifier: Apache-2.0
// TPrintProgressBar: follows a print through the platform's print progress hook, for one
// command. It counts the pages of the last pass (the command's result) and, when stderr is a
// terminal and the print has run for a moment, draws a bar there that it clears again.
#pragma once

#include <chrono>

#include "report/engine/print_progress.h"

namespace zorv::cli {

class TPrintProgressBar {
 public:
  // Installs itself as the print progress handler; draws only when draw is true.
  explicit TPrintProgressBar(bool draw);
  // Clears the bar and puts the previous handler back.
  ~TPrintProgressBar();
  TPrintProgressBar(const TPrintProgressBar&) = delete;
  TPrintProgressBar& operator=(const TPrintProgressBar&) = delete;

  // Pages of the last pass that sent pages on (not the counting pass).
  int Pages() const { return pages_; }
  // Removes the bar from the terminal, so that a message can take its line.
  void Clear();

  // The bar for the terminal in use, or null when there is none.
  static TPrintProgressBar* Current();

 private:
  bool Step(const TppPrintProgress& progress);

  bool draw_;
  bool drawn_ = false;
  int pages_ = 0;
  int frame_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
  TppPrintProgressHandler previous_;
};

}  // namespace zorv::cli
