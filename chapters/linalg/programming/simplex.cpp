#include "chapters/linalg/programming/simplex.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "chapters/linalg/programming/tableau.h"
#include "platform/random.h"

namespace orvalto::linalg::programming {
namespace {

// Ten times what the worst known programs of ten constraints need. Only numbers that rounding has
// made meaningless can get here.
constexpr int CYCLE_LIMIT = 10'000;

// Far more than the rounding of the entries of a column, far less than their spread in any units.
constexpr Extended NOISE = 1e-12L;
// Where the usual steps have given an answer that does not hold, the second try takes no pivot
// this much smaller than the largest entry of its column.
constexpr Extended CAREFUL_NOISE = 1e-9L;
// How often the usual steps are tried again where the careful ones also fail.
constexpr int RETRIES = 8;
// How far an optimum may miss a row, relative to the size of the terms of that row. The rounding of
// typed numbers, spread through the basis, comes to about 1e-9; a wrong basis misses by far more.
constexpr Extended ROW_TOLERANCE = 1e-7L;

// A free variable is the difference of two nonnegative parts.
struct VariablePart {
  int variable;
  int sign;
};

// Maximise gains * x for x >= 0 under equations with nonnegative right sides. The columns are the
// parts of the variables, the slack and surplus variables, one artificial variable for each row,
// and the right sides.
struct StandardForm {
  std::vector<VariablePart> parts;
  std::vector<Extended> gains;  // up to the artificial columns, which never enter the basis
  RealMatrix equations;

  int first_artificial() const { return static_cast<int>(gains.size()); }
  int right_side() const { return equations.columns() - 1; }
};

struct Simplex {
  StandardForm form;
  std::vector<int> basis;
  RealMatrix tableau;
  // Bland's rule with a coarser idea of noise, and no chance.
  bool careful = false;

  int rows() const { return tableau.rows(); }
  bool is_artificial(int row) const { return basis[row] >= form.first_artificial(); }
  Extended value_in(int row) const { return std::max(0.0L, tableau(row, form.right_side())); }
};

std::vector<VariablePart> variable_parts(const NumericProgram& program) {
  const int count = static_cast<int>(program.objective.size());
  std::vector<VariablePart> parts;
  parts.reserve(2 * program.objective.size());
  for (int j = 0; j < count; ++j) parts.push_back({j, 1});
  for (int j = 0; j < count; ++j) {
    if (!program.nonnegative[j]) parts.push_back({j, -1});
  }
  return parts;
}

StandardForm standard_form(const NumericProgram& program) {
  StandardForm form;
  form.parts = variable_parts(program);
  for (const auto [variable, sign] : form.parts) {
    form.gains.push_back((program.maximise ? sign : -sign) * program.objective[variable]);
  }
  for (const Constraint& constraint : program.constraints) {
    if (constraint.relation != Relation::Equal) form.gains.push_back(0);
  }

  const int rows = static_cast<int>(program.constraints.size());
  form.equations = RealMatrix(rows, form.first_artificial() + rows + 1);
  int slack = static_cast<int>(form.parts.size());
  for (int i = 0; i < rows; ++i) {
    const auto& [coefficients, relation, right_side] = program.constraints[i];
    const int turn = right_side < 0 ? -1 : 1;
    for (int j = 0; const auto [variable, sign] : form.parts) {
      form.equations(i, j++) = turn * sign * coefficients[variable];
    }
    if (relation != Relation::Equal) {
      form.equations(i, slack++) = relation == Relation::AtMost ? turn : -turn;
    }
    form.equations(i, form.first_artificial() + i) = 1;
    form.equations(i, form.right_side()) = turn * right_side;
  }
  return form;
}

bool is_unit_column(const RealMatrix& matrix, int row, int column) {
  for (int i = 0; i < matrix.rows(); ++i) {
    if (matrix(i, column) != (i == row ? 1 : 0)) return false;
  }
  return true;
}

// For each row its last unit column; a row that has none gets its artificial variable.
std::vector<int> find_unit_basis(const StandardForm& form) {
  std::vector<int> basis(form.equations.rows());
  for (int i = 0; i < form.equations.rows(); ++i) {
    basis[i] = form.first_artificial() + i;
    for (int j = 0; j < form.first_artificial(); ++j) {
      if (is_unit_column(form.equations, i, j)) basis[i] = j;
    }
  }
  return basis;
}

enum class Phase : bool { Feasibility, Optimality };

// What is left of a cancelled entry, far below the others of its column.
bool is_noise(const Simplex& simplex, int row, int column) {
  Extended size = 0;
  for (int i = 0; i < simplex.rows(); ++i) {
    size = std::max(size, std::abs(simplex.tableau(i, column)));
  }
  return std::abs(simplex.tableau(row, column)) <= (simplex.careful ? CAREFUL_NOISE : NOISE) * size;
}

// Negative when the column lowers the sum of the artificial variables, or raises the objective.
Extended reduced_cost(const Simplex& simplex, Phase phase, int column) {
  const std::vector<Extended>& gains = simplex.form.gains;
  CancellingSum cost(phase == Phase::Optimality ? -gains[column] : 0);
  for (int i = 0; i < simplex.rows(); ++i) {
    const Extended entry = simplex.tableau(i, column);
    if (phase == Phase::Feasibility && simplex.is_artificial(i) && !is_noise(simplex, i, column)) {
      cost.add(-entry);
    }
    if (phase == Phase::Optimality && !simplex.is_artificial(i)) {
      cost.add(gains[simplex.basis[i]] * entry);
    }
  }
  return cost.value();
}

// The first column with the most negative reduced cost; when careful, the first with a negative
// one.
std::optional<int> price_simplex_columns(const Simplex& simplex, Phase phase) {
  std::optional<int> entering;
  Extended best = 0;
  for (int j = 0; j < simplex.form.first_artificial(); ++j) {
    const Extended cost = reduced_cost(simplex, phase, j);
    if (simplex.careful && cost < 0) return j;
    if (CancellingSum(cost).add(-best).value() < 0) {
      best = cost;
      entering = j;
    }
  }
  return entering;
}

bool has_artificial_values(const Simplex& simplex) {
  for (int i = 0; i < simplex.rows(); ++i) {
    if (simplex.is_artificial(i) && simplex.value_in(i) > 0) return true;
  }
  return false;
}

// The ratio test. Nothing when no row bounds the column.
std::optional<int> choose_pivot_row(const Simplex& simplex, int column) {
  std::optional<int> leaving;
  Extended best = 0;
  for (int i = 0; i < simplex.rows(); ++i) {
    if (simplex.tableau(i, column) <= 0 || is_noise(simplex, i, column)) continue;
    const Extended ratio = simplex.value_in(i) / simplex.tableau(i, column);
    const auto wins_tie = [&] {
      return simplex.careful ? simplex.basis[i] < simplex.basis[*leaving] : random_below(2) == 1;
    };
    if (!leaving || ratio < best || (ratio == best && wins_tie())) {
      best = ratio;
      leaving = i;
    }
  }
  return leaving;
}

// An artificial variable that is still basic in the second phase is 0 and must stay so: it leaves
// as soon as a column would change it, in either direction.
std::optional<int> disturbed_artificial_row(const Simplex& simplex, int column) {
  for (int i = 0; i < simplex.rows(); ++i) {
    if (simplex.is_artificial(i) && !is_noise(simplex, i, column)) return i;
  }
  return std::nullopt;
}

// The two parts of a free variable have opposite columns. Computed apart, their rounding could
// differ, and then the part whose twin is basic would seem to improve an optimum without bound.
void oppose_twin_columns(Simplex& simplex) {
  const std::vector<VariablePart>& parts = simplex.form.parts;
  for (int twin = 0; twin < std::ssize(parts); ++twin) {
    if (parts[twin].sign > 0) continue;
    // The basic one of the two is a unit column exactly, and so is the other's opposite then.
    int from = parts[twin].variable;
    int to = twin;
    if (std::ranges::find(simplex.basis, twin) != simplex.basis.end()) std::swap(from, to);
    for (int i = 0; i < simplex.rows(); ++i) simplex.tableau(i, to) = -simplex.tableau(i, from);
  }
}

bool pivot_simplex(Simplex& simplex, int row, int column) {
  simplex.basis[row] = column;
  const std::optional<RealMatrix> next = tableau_for_basis(simplex.form.equations, simplex.basis);
  if (next) simplex.tableau = *next;
  if (next) oppose_twin_columns(simplex);
  return next.has_value();
}

Outcome run_cycles(Simplex& simplex, int& cycles) {
  while (cycles < CYCLE_LIMIT) {
    std::optional<int> row;
    std::optional<int> column = price_simplex_columns(simplex, Phase::Feasibility);
    if (!column) {
      if (has_artificial_values(simplex)) return Outcome::Infeasible;
      column = price_simplex_columns(simplex, Phase::Optimality);
      if (!column) return Outcome::Optimal;
      row = disturbed_artificial_row(simplex, *column);
    }
    ++cycles;
    if (!row) row = choose_pivot_row(simplex, *column);
    if (!row) return Outcome::Unbounded;
    if (!pivot_simplex(simplex, *row, *column)) break;
  }
  return Outcome::OutOfDomain;
}

void read_optimum(const Simplex& simplex, const NumericProgram& program, Solution& solution) {
  solution.values.resize(program.objective.size());
  CancellingSum optimum;
  for (int i = 0; i < simplex.rows(); ++i) {
    if (simplex.basis[i] >= std::ssize(simplex.form.parts)) continue;
    const auto [variable, sign] = simplex.form.parts[simplex.basis[i]];
    solution.basic_variables.push_back(variable);
    solution.values[variable] = sign * simplex.value_in(i);
    optimum.add(program.objective[variable] * solution.values[variable]);
  }
  solution.optimum = optimum.value();
  if (!fits_real6(solution.optimum) || !std::ranges::all_of(solution.values, fits_real6)) {
    solution.outcome = Outcome::OutOfDomain;
  }
}

// Whether the values meet every row and sign condition of the program, each row up to the
// rounding of its terms.
bool meets_program(const NumericProgram& program, const std::vector<Extended>& values) {
  for (const auto& [coefficients, relation, right_side] : program.constraints) {
    Extended sum = -right_side;
    Extended size = std::abs(right_side);
    for (std::size_t j = 0; j < values.size(); ++j) {
      sum += coefficients[j] * values[j];
      size += std::abs(coefficients[j] * values[j]);
    }
    if (std::abs(sum) <= ROW_TOLERANCE * size) continue;
    if (relation != (sum < 0 ? Relation::AtMost : Relation::AtLeast)) return false;
  }
  for (std::size_t j = 0; j < values.size(); ++j) {
    if (program.nonnegative[j] && values[j] < 0) return false;
  }
  return true;
}

Solution run_simplex(const NumericProgram& program, bool careful) {
  const StandardForm form = standard_form(program);
  Simplex simplex{form, find_unit_basis(form), form.equations, careful};
  Solution solution;
  solution.outcome = run_cycles(simplex, solution.cycles);
  if (solution.outcome == Outcome::Optimal) read_optimum(simplex, program, solution);
  return solution;
}

bool holds(const NumericProgram& program, const Solution& solution) {
  switch (solution.outcome) {
    case Outcome::Optimal: return meets_program(program, solution.values);
    case Outcome::OutOfDomain: return !solution.values.empty();  // an optimum too large to keep
    default: return true;
  }
}

}  // namespace

Solution solve_by_simplex(const NumericProgram& program) {
  seed_random_from_clock();
  Solution first = run_simplex(program, false);
  const bool infeasible = first.outcome == Outcome::Infeasible;
  if (holds(program, first) && !infeasible) return first;
  // Only rounding can lead the usual steps astray; the careful ones start again from the first
  // basis, and a wrong optimum is never shown. A point that meets every row disproves a program
  // found infeasible.
  Solution second = run_simplex(program, true);
  if (infeasible && second.outcome != Outcome::Optimal) return first;
  second.cycles += first.cycles;
  if (holds(program, second)) return second;
  if (infeasible) return first;
  // Both met rounding at an unlucky choice among ties; the usual steps choose otherwise each time.
  int cycles = second.cycles;
  for (int retry = 0; retry < RETRIES; ++retry) {
    Solution again = run_simplex(program, false);
    cycles += again.cycles;
    again.cycles = cycles;
    if (holds(program, again) && again.outcome != Outcome::Infeasible) return again;
  }
  return {Outcome::OutOfDomain, cycles};
}

}  // namespace orvalto::linalg::programming
