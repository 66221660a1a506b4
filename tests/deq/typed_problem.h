// Problems made from the texts that a user would type.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "deq/state.h"

namespace orvalto::deq {

using Texts = std::vector<std::string>;

// The values are Xanf, Xend and the initial values.
inline OdeState with_values(OdeState state, const Texts& values) {
  state.values.xanf = values[0];
  state.values.xend = values[1];
  std::copy(values.begin() + 2, values.end(), state.values.initial.begin());
  return state;
}

inline OdeState typed_equation(const std::string& right_side, const Texts& values) {
  OdeState state;
  state.problem.order = static_cast<int>(values.size()) - 2;
  state.problem.edit_text = right_side;
  adopt_edit_text(state.problem);
  return with_values(state, values);
}

inline OdeState typed_system(const Texts& right_sides, const Texts& values) {
  OdeState state;
  state.problem.type = ProblemType::System;
  state.problem.order = static_cast<int>(right_sides.size());
  std::ranges::copy(right_sides, state.problem.right_side_texts.begin());
  return with_values(state, values);
}

// Each row is the coefficients of y, y', ... or of y, z, u, and then f(x).
inline OdeState typed_linear(ProblemType type, const std::vector<Texts>& rows) {
  OdeState state;
  state.problem.type = type;
  state.problem.order = static_cast<int>(rows.front().size()) - 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::copy(rows[i].begin(), rows[i].end() - 1, state.problem.linear[i].coefficients.begin());
    state.problem.linear[i].inhomogeneity = rows[i].back();
  }
  return state;
}

}  // namespace orvalto::deq
