// The power sums of a group of roots. Rounding scatters the roots of a cluster widely, but it
// hardly moves their first power sums, and these tell which multiple roots the cluster came from.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/roots.h"

namespace orvalto {

class RootMoments {
 public:
  // At least two different roots: either all above the real axis, or with all their conjugates.
  explicit RootMoments(const std::vector<Root>& group);

  ComplexNumber centre() const { return centre_; }
  // How far the farthest root is from the centre.
  Extended radius() const { return radius_; }

  // So many roots, of the same total multiplicity, with the same first power sums; nothing when
  // their multiplicities do not come out as integers. One root always fits: the centre.
  std::optional<std::vector<Root>> fit(int count) const;

 private:
  ComplexNumber centre_;
  Extended radius_ = 0;
  bool on_real_axis_ = false;
  std::vector<Root> scaled_;  // about the centre, in units of the radius
};

// The real roots and those above the real axis, the latter followed by their conjugates.
std::vector<Root> with_conjugates(const std::vector<Root>& roots);

}  // namespace orvalto
