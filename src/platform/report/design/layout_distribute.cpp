// SPDX-License-Identifier: Apache-2.0
#include "report/design/layout_distribute.h"

#include <algorithm>

#include "report/report_component.h"

namespace zorv {

void DistributeComponents(const std::vector<TppComponent*>& components, TDistribution how) {
  if (components.size() < 3) return;
  const bool across = how == TDistribution::Horizontally;
  auto start = [across](const TppComponent* c) {
    return across ? c->LeftMicrons() : c->TopMicrons();
  };
  auto extent = [across](const TppComponent* c) {
    return across ? c->WidthMicrons() : c->HeightMicrons();
  };
  // Sorting a copy leaves the caller's vector untouched, and stable_sort keeps components that
  // start at the same place in their selection order.
  std::vector<TppComponent*> order = components;
  std::stable_sort(order.begin(), order.end(), [&](const TppComponent* a, const TppComponent* b) {
    return start(a) < start(b);
  });
  const TppComponent* first = order.front();
  const TppComponent* last = order.back();
  long long used = 0;
  for (const TppComponent* c : order) used += extent(c);
  // Example: components at 0 (extent 10), 30 (extent 10) and 100 (extent 20) give span 100 + 20 -
  // 0 = 120, used 40, free 80, gaps 2, gap 40, rest 0, so the middle one moves to 10 + 40 = 50.
  const long long span = static_cast<long long>(start(last)) + extent(last) - start(first);
  const long long gaps = static_cast<long long>(order.size()) - 1;
  const long long free = span - used;
  // Floor division, so that a negative free space spreads the same way.
  long long gap = free / gaps;
  long long rest = free % gaps;
  // C++ division truncates: free -5 over 2 gaps gives gap -2, rest -1, adjusted here to gap -3,
  // rest 1, so the gaps become -2 and -3.
  if (rest < 0) {
    gap -= 1;
    rest += gaps;
  }
  long long at = static_cast<long long>(start(first)) + extent(first);
  // The first and last are never moved; the last gap is whatever is left before the last
  // component.
  for (size_t i = 1; i + 1 < order.size(); ++i) {
    at += gap + (static_cast<long long>(i) <= rest ? 1 : 0);
    const auto pos = static_cast<TMicrons>(at);
    if (across) {
      order[i]->SetLeftMicrons(pos);
    } else {
      order[i]->SetTopMicrons(pos);
    }
    at += extent(order[i]);
  }
}

}  // namespace zorv
