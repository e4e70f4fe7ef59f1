// Лунокрай — the keyboard's walk over the dial's marks: a selection that the
// arrow keys move from mark to mark in the order of their angles, that is in
// time order around the year, and where its tooltip and ring are drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>

namespace lunokrai::dial {

struct tmc;
using tmcs = std::vector<tmc>;

// Indices of the spots by growing Angle; spots of the same angle in drawing
// (table) order. Cannot fail.
std::vector<size_t> WalkOrder(const tmcs& spots);

enum class WalkStep { kNext, kPrevious, kFirst, kLast };

// The spot one step leads to from the selected one (an index into spots).
// From no selection, or from an index no longer in the table, Next and
// First give the first spot of WalkOrder, Previous and Last the last. At
// either end Next and Previous stay where they are. Nothing when the table
// is empty. Cannot fail.
std::optional<size_t> Walk(const tmcs& spots, std::optional<size_t> selected, WalkStep step);

// The centre pixel of a spot's mark.
QPoint MarkCentre(const tmc& spot);

// Where the selected mark's tooltip has its top-left corner: where the
// pointer's tooltip stands while the pointer rests on the mark's centre,
// (10, 10) below and right of it, clear of the mark and its ring; for an
// eclipse's ring, (15, 15), off the ring's band.
QPoint KeyboardTipPosition(const tmc& spot);

// The box of the ring drawn around a selected mark: 4 pixels clear of its
// spot (the 20 x 20 dot, or an eclipse's ring) on every side.
QRect SelectionRing(const tmc& spot);

}  // namespace lunokrai::dial
