// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <span>

#include "quality/Panel.h"

namespace trichrome {

// A handheld's screen as the window offers it: its size in pixels, the resolution that
// Palm OS gives its density (72 for standard, 144 for double), so that a font of N points
// is as large on either, and the panel's pixel pitch and sub-pixel order for the eye model
// and the loupe. The pitches are those of the panels' usual diagonals (160 x 160 over about
// 48 mm, 320 x 320 the same panel at twice the density, 320 x 480 over 3.8 inches).
struct HandheldPanel {
  const char* caption;
  int pixelsPerInch;
  double pitchMm;
  quality::StripeOrder order;
};

// The panels offered, in the order of the device list.
std::span<const HandheldPanel> HandheldPanels();

// The offered panel with exactly these settings, if any; -1 for none.
int MatchingPanel(int pixelsPerInch, double pitchMm, quality::StripeOrder order);

// Pixels to the em of `points` at `pixelsPerInch`, rounded as the conversion rounds them.
int EmPixels(int points, int pixelsPerInch);

// The cell height in points (the conversion's negative size) that gives a cell of at least
// `pixels` pixels at `pixelsPerInch`: the least whole number of points that does, at least 1.
int CellPoints(int pixels, int pixelsPerInch);

// The cell in pixels that `points` of cell height make at `pixelsPerInch`.
int CellPixels(int points, int pixelsPerInch);

// What the size comes to in pixels, beside the size and dpi boxes: "em 16 px" (12 pt at 96
// dpi); for a cell height (negative `size`) the points it is converted at, "cell 11 pt",
// and "= 24 px" where the resolution cannot make the height asked for in whole points.
QString SizeInPixels(int size, int pixelsPerInch, int askedCellPixels = 0);

}  // namespace trichrome
