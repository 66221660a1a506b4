#include "engine/numeric/root_clusters.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "engine/numeric/root_moments.h"

namespace orvalto {
namespace {

using Roots = std::vector<Root>;

// The rings of so many multiple roots can be told apart even where they overlap.
constexpr int MAX_OVERLAPPING_ROOTS = 5;

constexpr Extended ALIKE_DISTANCE = 1e-4L;

// In units of the group's radius.
constexpr Extended SAME_SIMPLE_ROOT = 1e-6L;

constexpr int MAX_REFINEMENTS = 8;
constexpr Extended SETTLED_STEP = 0x1p-62L;

bool is_below_axis(const Root& root) {
  return root.value.imag() < 0;
}

Extended distance_to(const Roots& roots, ComplexNumber z) {
  Extended least = std::numeric_limits<Extended>::infinity();
  for (const Root& root : roots) least = std::min(least, std::norm(root.value - z));
  return std::sqrt(least);
}

ComplexNumber nearest(const Roots& roots, ComplexNumber z) {
  return std::ranges::min(roots, {}, [z](const Root& root) { return std::norm(root.value - z); })
      .value;
}

bool are_alike(const Roots& a, const Roots& b) {
  return std::ranges::all_of(
      a, [&](const Root& root) { return distance_to(b, root.value) < ALIKE_DISTANCE; });
}

// Cuts a group apart at its widest gaps. Equal gaps are all cut, so conjugates fare alike.
std::vector<Roots> split_at_widest_gaps(Roots rest) {
  // Each root in turn is the one nearest to all before it, so that every part is a run.
  Roots chain;
  std::vector<Extended> gaps;
  while (!rest.empty()) {
    const auto gap = [&](const Root& root) { return distance_to(chain, root.value); };
    const auto nearest = std::ranges::min_element(rest, {}, gap);
    gaps.push_back(gap(*nearest));
    chain.push_back(*nearest);
    rest.erase(nearest);
  }
  const Extended widest = *std::max_element(gaps.begin() + 1, gaps.end());
  std::vector<Roots> parts;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (gaps[i] >= widest) parts.emplace_back();
    parts.back().push_back(chain[i]);
  }
  return parts;
}

// The polynomial and its derivatives, without rounding.
class ExactDerivatives {
 public:
  explicit ExactDerivatives(const ExactPolynomial& p) : derivatives_{p} {
    while (derivatives_.back().size() > 1) {
      derivatives_.push_back(exact_derivative(derivatives_.back()));
    }
  }

  ComplexNumber at(ComplexNumber z, int order) const {
    return order < std::ssize(derivatives_) ? exact_value(derivatives_[order], z) : 0;
  }

  // A root of multiplicity m is a simple root of the derivative of order m - 1, where Newton's
  // method finds it to the last digit. Nothing when the steps lead farther than `reach` from z.
  std::optional<ComplexNumber> refined(ComplexNumber z, int multiplicity, Extended reach) const {
    const ComplexNumber start = z;
    for (int step = 0; step < MAX_REFINEMENTS; ++step) {
      const ComplexNumber slope = at(z, multiplicity);
      if (slope == 0.0L) break;
      const ComplexNumber change = at(z, multiplicity - 1) / slope;
      z -= change;
      if (!(std::abs(z - start) <= reach)) return std::nullopt;
      if (std::abs(change) <= SETTLED_STEP * std::abs(z)) break;
    }
    return z;
  }

 private:
  std::vector<ExactPolynomial> derivatives_;
};

class Joiner {
 public:
  Joiner(const ExactPolynomial& p, const RootNoise& noise) : derivatives_(p), noise_(noise) {}

  // The fewest roots that the group can stand for, as a whole or part by part.
  Roots join(const Roots& group) const {
    if (group.size() == 1 || std::ranges::all_of(group, is_below_axis)) return group;
    const std::optional<Roots> whole = fewer_roots(group);
    if (whole && whole->size() == 1) return *whole;
    Roots joined;
    for (const Roots& part : split_at_widest_gaps(group)) {
      std::ranges::copy(join(part), std::back_inserter(joined));
    }
    // Parts below the real axis were passed over; they mirror those above it.
    if (std::ranges::any_of(group, is_below_axis)) joined = with_conjugates(joined);
    if (!whole) return joined;
    // The fit of the whole is the safer one, but it may have spent several roots on one tight ring.
    return joined.size() < whole->size() && are_alike(*whole, joined) ? joined : *whole;
  }

 private:
  std::optional<Roots> fewer_roots(const Roots& group) const {
    const RootMoments moments(group);
    if (moments.radius() <= noise_.resolution) return moments.fit(1);
    const int most = std::min(MAX_OVERLAPPING_ROOTS, static_cast<int>(group.size() + 1) / 2);
    for (int count = 1; count <= most; ++count) {
      std::optional<Roots> fitted = moments.fit(count);
      if (fitted && are_roots(*fitted, group, moments.radius())) return fitted;
    }
    return std::nullopt;
  }

  // Whether the polynomial is consistent with the replacement of the group. A simple root of it
  // that stands out from the rings takes the value of that root of the group, which is the more
  // accurate one; any other must be a root within the noise too, for a fit of the power sums of
  // roots far apart may light on points that are no roots at all.
  bool are_roots(Roots& replacement, const Roots& group, Extended radius) const {
    for (Root& root : replacement) {
      const ComplexNumber before = root.value;
      if (root.multiplicity == 1) {
        const ComplexNumber found = nearest(group, before);
        if (std::abs(found - before) <= SAME_SIMPLE_ROOT * radius) {
          root.value = found;
        } else if (!is_multiple_root(before, 1)) {
          return false;
        }
      } else if (const auto z = multiple_root_near(before, root.multiplicity, radius)) {
        root.value = *z;
      } else {
        return false;
      }
      if (before.imag() > 0) {
        for (Root& other : replacement) {
          if (other.value == std::conj(before)) other.value = std::conj(root.value);
        }
      }
    }
    return are_apart(replacement, radius);
  }

  // Two roots of a replacement in one place would count that place twice.
  static bool are_apart(const Roots& replacement, Extended radius) {
    for (std::size_t i = 0; i < replacement.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        const Extended gap = std::abs(replacement[i].value - replacement[j].value);
        if (gap <= SAME_SIMPLE_ROOT * radius) return false;
      }
    }
    return true;
  }

  // At a root of multiplicity m, the derivatives of the orders 0 to m - 1 vanish. They are tested
  // where the group's power sums put the root, which is the more accurate place when others lie
  // near; else where the derivative of order m - 1 vanishes.
  std::optional<ComplexNumber> multiple_root_near(ComplexNumber z, int multiplicity,
                                                  Extended radius) const {
    if (is_multiple_root(z, multiplicity)) return z;
    const std::optional<ComplexNumber> refined = derivatives_.refined(z, multiplicity, radius);
    // A complex root must stay clear of the real axis, or it would meet its own conjugate.
    const bool keeps_side =
        z.imag() == 0 || (refined && refined->imag() > radius * SAME_SIMPLE_ROOT);
    if (refined && keeps_side && is_multiple_root(*refined, multiplicity)) return refined;
    return std::nullopt;
  }

  bool is_multiple_root(ComplexNumber z, int multiplicity) const {
    for (int order = 0; order < multiplicity; ++order) {
      if (!(std::abs(derivatives_.at(z, order)) <= noise_.level(z, order))) return false;
    }
    return true;
  }

  ExactDerivatives derivatives_;
  const RootNoise& noise_;
};

}  // namespace

std::vector<Root> join_split_roots(const ExactPolynomial& p, const std::vector<Root>& roots,
                                   const RootNoise& noise) {
  return Joiner(p, noise).join(roots);
}

}  // namespace orvalto
