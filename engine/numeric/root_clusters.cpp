#include "engine/numeric/root_clusters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/numeric/root_moments.h"

namespace orvalto {
namespace {

using Roots = std::vector<Root>;

// The rings of so many multiple roots can be told apart even where they overlap.
constexpr int MAX_OVERLAPPING_ROOTS = 4;

Extended distance_to(const Roots& roots, ComplexNumber z) {
  Extended least = std::numeric_limits<Extended>::infinity();
  for (const Root& root : roots) least = std::min(least, std::norm(root.value - z));
  return std::sqrt(least);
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

  // Adds what the group stands for, leaving out the roots below the real axis.
  void join(const Roots& group, Roots& result) const {
    const auto is_below_axis = [](const Root& root) { return root.value.imag() < 0; };
    if (std::ranges::all_of(group, is_below_axis)) return;
    if (const std::optional<Roots> joined = group.size() == 1 ? group : fewer_roots(group)) {
      std::ranges::remove_copy_if(*joined, std::back_inserter(result), is_below_axis);
    } else {
      for (const Roots& part : split_at_widest_gaps(group)) join(part, result);
    }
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
    const auto agrees_at = [&](ComplexNumber z) {
      const ComplexNumber change = product_at(replacement, z) - product_at(group, z);
      return std::abs(change * product_at(others, z)) <= noise_.level(z);
    };
    const Extended reach = std::min(distance_to(others, centre), std::abs(centre)) / 2;
    return std::ranges::all_of(group, agrees_at, &Root::value) &&
           agrees_at(centre + std::polar(reach, 1.0L));
  }

  const Roots& all_;
  const RootNoise& noise_;
};

}  // namespace

std::vector<Root> join_split_roots(const std::vector<Root>& roots, const RootNoise& noise) {
  Roots upper;
  Joiner(roots, noise).join(roots, upper);
  return with_conjugates(upper);
}

}  // namespace orvalto
