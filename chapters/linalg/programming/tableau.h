// The simplex tableau. It is computed afresh for every basis, so that no rounding error is handed
// on from one cycle to the next, and an entry that is 0 but for rounding is exactly 0.
#pragma once

#include <optional>
#include <span>

#include "engine/numeric/matrix.h"

namespace orvalto::linalg::programming {

// A sum that is 0 when its terms cancel in all the digits that a typed number has.
class CancellingSum {
 public:
  CancellingSum(Extended first_term = 0) { add(first_term); }
  CancellingSum& add(Extended term);
  Extended value() const;

 private:
  Extended sum_ = 0;
  Extended size_ = 0;
};

// The equations solved for the basic columns: column basis[i] becomes the unit column of row i.
// Nothing when these columns are dependent.
std::optional<RealMatrix> tableau_for_basis(const RealMatrix& equations,
                                            std::span<const int> basis);

}  // namespace orvalto::linalg::programming
