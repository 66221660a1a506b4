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

// A direction off both axes.
constexpr ComplexNumber ASIDE(0.6L, 0.8L);

bool is_below_axis(const Root& root) {
  return root.value.imag() < 0;
}

Extended distance_to(const Roots& roots, ComplexNumber z) {
  Extended least = std::numeric_limits<Extended>::infinity();
  for (const Root& root : roots) least = std::min(least, std::norm(root.value - z));
  return std::sqrt(least);
}

bool are_alike(const Roots& a, const Roots& b) {
  return std::ranges::all_of(
      a, [&](const Root& root) { return distance_to(b, root.value) < ALIKE_DISTANCE; });
}

// The value of the monic polynomial that has these roots.
ComplexNumber product_at(const Roots& roots, ComplexNumber z) {
  ComplexNumber product = 1;
  for (const Root& root : roots) {
    for (int i = 0; i < root.multiplicity; ++i) product *= z - root.value;
  }
  return product;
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

class Joiner {
 public:
  Joiner(const Roots& all, const RootNoise& noise) : all_(all), noise_(noise) {}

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
      if (fitted && is_within_noise(group, *fitted, moments.centre())) return fitted;
    }
    return std::nullopt;
  }

  // Compares the polynomial before and after the replacement: at the old roots, and as far out as
  // the neighbours allow, where two rings side by side no longer look like one.
  bool is_within_noise(const Roots& group, const Roots& replacement, ComplexNumber centre) const {
    Roots others = all_;
    std::erase_if(others, [&](const Root& root) { return distance_to(group, root.value) == 0; });
    // The noise may vanish on a root, so it is also sampled as far away as that root moves.
    const auto may_move = [&](const Root& root) {
      const ComplexNumber z = root.value;
      const Extended change = std::abs(product_at(replacement, z) * product_at(others, z));
      return change <= noise_.level(z) ||
             change <= noise_.level(z + distance_to(replacement, z) * ASIDE);
    };
    const Extended reach = std::min(distance_to(others, centre), std::abs(centre)) / 2;
    const ComplexNumber far = centre + std::polar(reach, std::arg(centre)) * ASIDE;
    const ComplexNumber far_change = product_at(replacement, far) - product_at(group, far);
    const Extended far_weight =
        std::min(std::abs(product_at(others, far)), std::abs(product_at(others, centre)));
    return std::ranges::all_of(group, may_move) &&
           std::abs(far_change) * far_weight <= noise_.level(far);
  }

  const Roots& all_;
  const RootNoise& noise_;
};

}  // namespace

std::vector<Root> join_split_roots(const std::vector<Root>& roots, const RootNoise& noise) {
  return Joiner(roots, noise).join(roots);
}

}  // namespace orvalto
