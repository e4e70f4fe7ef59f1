/*
 * Turns the hot spot table into a keyboard walk and places the selected mark's tooltip and ring.
 * Walk sorts by angle afresh on each call, so a selection is just a table index and stays valid
 * when marks are appended. The placing functions work from the spot's box.
 */
#include "dial/mark_walk.h"

#include <algorithm>
#include <numeric>

#include "dial/dial.h"

namespace lunokrai::dial {

namespace {

// The ring's clearance around the dot.
constexpr int RingClearance = 4;

}  // namespace

std::vector<size_t> WalkOrder(const tmcs& spots) {
  std::vector<size_t> order(spots.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return spots[a].Angle < spots[b].Angle; });
  return order;
}

std::optional<size_t> Walk(const tmcs& spots, std::optional<size_t> selected, WalkStep step) {
  const std::vector<size_t> order = WalkOrder(spots);
  if (order.empty()) return std::nullopt;
  const auto at = selected ? std::find(order.begin(), order.end(), *selected) : order.end();
  // An index past the table is not found in order and counts as no selection, so Next starts at
  // the front and Previous at the back.
  if (at == order.end() || step == WalkStep::kFirst || step == WalkStep::kLast) {
    const bool forward = step == WalkStep::kNext || step == WalkStep::kFirst;
    return forward ? order.front() : order.back();
  }
  if (step == WalkStep::kNext) return std::next(at) == order.end() ? *at : *std::next(at);
  return at == order.begin() ? *at : *std::prev(at);
}

QPoint MarkCentre(const tmc& spot) { return QPoint((spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2); }

QPoint KeyboardTipPosition(const tmc& spot) {
  const int offset = spot.Ring ? RingHalfSize : TipOffset;
  return MarkCentre(spot) + QPoint(offset, offset);
}

QRect SelectionRing(const tmc& spot) {
  // A dot's box gives 10 + 4 = 14, an eclipse ring's 15 + 4 = 19.
  const int half = (spot.Right - spot.Left) / 2 + RingClearance;
  const QPoint centre = MarkCentre(spot);
  return QRect(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}

}  // namespace lunokrai::dial
