// Where in the plot frame propositions hold.
#pragma once

#include <span>
#include <vector>

#include "complex/proposition.h"
#include "kit/plot/frame.h"

namespace orvalto::zeta {

// Where the two sides of a proposition are equal.
struct Zeros {
  std::vector<Pixel> curve;
  // The single solutions of an equation with complex values; each may be there several times.
  std::vector<Pixel> isolated;
};

struct Region {
  // Of the pixels in every third row, those where all the propositions hold.
  std::vector<Pixel> inside;
  // For each proposition.
  std::vector<Zeros> zeros;
  // False when ESC has ended the scan.
  bool complete = false;
};

// A proposition holds nowhere that its difference has no value, or one that is not real.
Region scan_region(std::span<const Proposition> propositions, const PlotRanges& window);

}  // namespace orvalto::zeta
