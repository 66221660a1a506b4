/*
 * Fits a few multiple roots to a group of scattered ones by way of power sums. The constructor
 * shifts the group to its weighted mean and scales it to radius 1, and the fit works in those
 * units. The sums yield the nodes, nodes and sums yield the weights, and weights near whole
 * numbers become multiplicities. Newton steps then sharpen the positions before the result is
 * scaled back and checked.
 */
#include "engine/numeric/root_moments.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric/elimination.h"

namespace orvalto {
namespace {

using Roots = std::vector<Root>;
using Numbers = std::vector<ComplexNumber>;

constexpr PivotRule FINE_PIVOTS{.relative_bound = 1e-17L};
constexpr Extended MULTIPLICITY_TOLERANCE = 0.2L;
constexpr int MAX_NODE_SWEEPS = 60;
constexpr int REFINEMENTS = 5;

// In units of the group's radius.
constexpr Extended NODE_TOLERANCE = 1e-9L;
constexpr Extended REAL_AXIS_TOLERANCE = 1e-8L;

int total_multiplicity(const Roots& roots) {
  int total = 0;
  for (const Root& root : roots) total += root.multiplicity;
  return total;
}

// The sums of the powers 0 to count - 1.
Numbers power_sums(const Roots& roots, int count) {
  Numbers sums(count);
  for (const Root& root : roots) {
    // Starting from the multiplicity makes sum 0 the total multiplicity, and a double root counts
    // twice in every other sum.
    ComplexNumber term = root.multiplicity;
    for (ComplexNumber& sum : sums) {
      sum += term;
      term *= root.value;
    }
  }
  return sums;
}

// The roots of the monic polynomial with these lower coefficients, which may be complex, by the
// simultaneous iteration of Weierstrass.
Numbers monic_roots(const Numbers& lower) {
  Numbers nodes;
  // Distinct starts on the unit circle, without symmetry about the real axis, so that the
  // iteration is not held to conjugate pairs.
  for (std::size_t i = 0; i < lower.size(); ++i) nodes.push_back(std::polar(1.0L, 1.7L * i + 0.4L));
  Extended largest_step = 1;
  for (int sweep = 0; sweep < MAX_NODE_SWEEPS && largest_step > NODE_TOLERANCE; ++sweep) {
    largest_step = 0;
    for (ComplexNumber& node : nodes) {
      ComplexNumber step = 1;
      for (auto a = lower.rbegin(); a != lower.rend(); ++a) step = step * node + *a;
      for (const ComplexNumber& other : nodes) {
        if (&other != &node) step /= node - other;
      }
      // The node changes in place, so the nodes after it in this sweep already use its new value.
      node -= step;
      largest_step = std::max(largest_step, std::sqrt(std::norm(step)));
    }
  }
  return nodes;
}

// Prony's method: the power sums of `count` points obey a linear recurrence whose roots they are.
std::optional<Numbers> nodes_of(const Numbers& sums, int count) {
  ComplexMatrix recurrence(count, count);
  Numbers next(count);
  for (int i = 0; i < count; ++i) {
    // Roots 1 (double) and -1 have the sums 3, 1, 3, 1. The rows 3a + b = -3 and a + 3b = -1 give
    // a = -1 and b = 0, hence x^2 - 1 with the roots 1 and -1.
    for (int j = 0; j < count; ++j) recurrence(i, j) = sums[i + j];
    next[i] = -sums[i + count];
  }
  const std::optional<Numbers> lower = solve_regular_system(recurrence, next, FINE_PIVOTS);
  if (!lower) return std::nullopt;
  return monic_roots(*lower);
}

// The weights with which the powers of the nodes add up to the given sums, from power 0 on.
std::optional<Numbers> weights_of(const Numbers& nodes, const Numbers& sums) {
  const int count = static_cast<int>(nodes.size());
  ComplexMatrix powers(count, count);
  for (int j = 0; j < count; ++j) {
    for (int i = 0; i < count; ++i) powers(i, j) = i == 0 ? 1 : powers(i - 1, j) * nodes[j];
  }
  return solve_regular_system(powers, sums, FINE_PIVOTS);
}

std::optional<Roots> with_multiplicities(const Numbers& nodes, const Numbers& sums) {
  const std::optional<Numbers> weights = weights_of(nodes, sums);
  if (!weights) return std::nullopt;
  Roots roots;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int multiplicity = round_to_int((*weights)[i].real());
    // The distance is taken in the complex plane, so an imaginary part counts against the weight
    // too. A weight of 1.9 passes as 2, while 1.7 is rejected.
    const Extended excess = std::abs((*weights)[i] - Extended(multiplicity));
    if (multiplicity < 1 || excess > MULTIPLICITY_TOLERANCE) return std::nullopt;
    roots.push_back({nodes[i], multiplicity});
  }
  return roots;
}

// With the multiplicities known, half as many sums fix the roots, and the lower sums are the more
// accurate ones. This is one step of Newton's method on them.
void refine(Roots& roots, const Numbers& sums) {
  const int count = static_cast<int>(roots.size());
  const Numbers reached = power_sums(roots, count + 1);
  Numbers nodes;
  Numbers missing;
  for (int k = 1; k <= count; ++k) {
    nodes.push_back(roots[k - 1].value);
    // Moving a root r of multiplicity m by d changes sum k by about k * m * r^(k-1) * d. Divided
    // by k, the missing amounts are power sums with the weights m * d, which is why the
    // multiplicity is divided out below.
    missing.push_back((sums[k] - reached[k]) / Extended(k));
  }
  if (const std::optional<Numbers> steps = weights_of(nodes, missing)) {
    for (int i = 0; i < count; ++i) roots[i].value += (*steps)[i] / Extended(roots[i].multiplicity);
  }
}

Roots made_symmetric(Roots roots) {
  for (Root& root : roots) {
    if (std::abs(root.value.imag()) < REAL_AXIS_TOLERANCE) root.value.imag(0);
  }
  return with_conjugates(roots);
}

bool is_above_axis(const Root& root) {
  return root.value.imag() > 0;
}

}  // namespace

// The mean is sum 1 over sum 0. For a group with its conjugates it is real but for rounding, so
// its imaginary part is cleared before the radius is measured.
RootMoments::RootMoments(const std::vector<Root>& group)
    : centre_(power_sums(group, 2)[1] / Extended(total_multiplicity(group))),
      on_real_axis_(!std::ranges::all_of(group, is_above_axis)),
      scaled_(group) {
  if (on_real_axis_) centre_.imag(0);
  for (const Root& root : group) radius_ = std::max(radius_, std::abs(root.value - centre_));
  for (Root& root : scaled_) root.value = (root.value - centre_) / radius_;
}

std::optional<std::vector<Root>> RootMoments::fit(int count) const {
  const int total = total_multiplicity(scaled_);
  if (count == 1) return Roots{{centre_, total}};

  // The recurrence reads sums up to index 2 * count - 1.
  const Numbers sums = power_sums(scaled_, 2 * count);
  const std::optional<Numbers> nodes = nodes_of(sums, count);
  std::optional<Roots> roots = nodes ? with_multiplicities(*nodes, sums) : std::nullopt;
  if (!roots) return std::nullopt;
  for (int i = 0; i < REFINEMENTS; ++i) refine(*roots, sums);
  // Must come before the scaling back, as the tolerance for the real axis is in units of the
  // radius.
  if (on_real_axis_) roots = made_symmetric(*roots);
  for (Root& root : *roots) root.value = centre_ + radius_ * root.value;
  const bool keeps_side = on_real_axis_ || std::ranges::all_of(*roots, is_above_axis);
  // Mirroring can change the total: a double root above the axis and a simple one below it come
  // out as two double roots, 4 instead of 3. Such a fit is refused.
  if (!keeps_side || total_multiplicity(*roots) != total) return std::nullopt;
  return roots;
}

// Roots below the axis are dropped and made anew from those above, so that each pair is exactly
// conjugate with equal multiplicities.
std::vector<Root> with_conjugates(const std::vector<Root>& roots) {
  Roots result;
  for (const Root& root : roots) {
    if (root.value.imag() >= 0) result.push_back(root);
    if (is_above_axis(root)) result.push_back({std::conj(root.value), root.multiplicity});
  }
  return result;
}

}  // namespace orvalto
