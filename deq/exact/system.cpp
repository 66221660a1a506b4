#include "deq/exact/system.h"

#include <algorithm>
#include <cmath>

#include "deq/exact/linear_problem.h"
#include "deq/exact/solution_text.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/elimination.h"

namespace orvalto::deq {
namespace {

constexpr int MAX_RIGHT_SIDE_DEGREE = 2;
// What counts as 0 in a resonant system. The first keeps the small pivots that another eigenvalue
// nearby causes; the second allows for coefficients that come from p and q.
constexpr std::array<Extended, 2> RESONANT_PIVOT_BOUNDS{1e-16L, 1e-9L};

Extended largest_magnitude(std::span<const Extended> values) {
  Extended largest = 0;
  for (const Extended value : values) largest = std::max(largest, std::abs(value));
  return largest;
}

// For y = exp(rate*x)*(w0 + w1*x + ...), with the vectors w one after the other as the unknowns:
// the matrix that gives the coefficients of (A*y - y')/exp(rate*x) in the same order.
RealMatrix block_matrix(const RealMatrix& a, Extended rate, int degree) {
  const int n = a.rows();
  RealMatrix blocks(n * (degree + 1), n * (degree + 1));
  for (int power = 0; power <= degree; ++power) {
    for (int i = 0; i < n; ++i) {
      const int row = power * n + i;
      for (int j = 0; j < n; ++j) blocks(row, power * n + j) = a(i, j);
      blocks(row, row) -= rate;
      if (power < degree) blocks(row, row + n) = -(power + 1);
    }
  }
  return blocks;
}

// The functions that such unknowns stand for; `size` is that of the right side or the free unknown.
ComponentFunctions block_functions(const RealMatrix& a, Extended rate,
                                   const std::vector<Extended>& unknowns, Extended size) {
  const int n = a.rows();
  ComponentFunctions functions(n, {Summand{rate, {}}});
  for (int k = 0; k < std::ssize(unknowns); ++k) {
    functions[k % n][0].coefficients.push_back(unknown_without_noise(unknowns[k], a, k % n, size));
  }
  return functions;
}

void add_defective_solutions(const RealMatrix& a, const Eigenspace& space,
                             std::vector<ComponentFunctions>& basis) {
  const Extended rate = space.value.real();
  const RealMatrix blocks = block_matrix(a, rate, space.multiplicity - 1);
  const Elimination elimination(
      blocks, {.relative_bound = 0, .max_rank = blocks.rows() - space.multiplicity});
  std::vector<std::vector<Extended>> null_space = elimination.null_space();
  null_space.resize(space.multiplicity);
  for (const auto& unknowns : null_space) basis.push_back(block_functions(a, rate, unknowns, 1));
}

// A complex eigenvector gives two solutions: the real and the imaginary part.
void add_eigenvector_solutions(const RealMatrix& a, const Eigenspace& space,
                               std::vector<ComponentFunctions>& basis) {
  for (const EigenVector& vector : space.basis) {
    for (const ComplexNumber wave : {COSINE, SINE}) {
      if (wave == SINE && !space.is_complex()) continue;
      ComponentFunctions& functions = basis.emplace_back();
      for (int i = 0; i < a.rows(); ++i) {
        const ComplexNumber entry = unknown_without_noise(vector[i], a, i, 1);
        functions.push_back({monomial(space.value, wave * entry)});
      }
    }
  }
}

std::vector<ComponentFunctions> homogeneous_basis(const RealMatrix& a,
                                                  std::span<const Eigenspace> spaces) {
  std::vector<ComponentFunctions> basis;
  for (const Eigenspace& space : spaces) {
    if (std::ssize(space.basis) < space.multiplicity) {
      add_defective_solutions(a, space, basis);
    } else if (space.value.imag() >= 0) {
      add_eigenvector_solutions(a, space, basis);
    }
  }
  return basis;
}

bool suits_a_system(const SummandSum& right_side) {
  if (right_side.empty()) return true;
  const Summand& summand = right_side.front();
  return right_side.size() == 1 && !summand.oscillates() &&
         summand.degree() <= MAX_RIGHT_SIDE_DEGREE;
}

// The real eigenvalue that the exponent resonates with, and its multiplicity; else the exponent
// itself and 0.
Root resonant_root(ComplexNumber exponent, std::span<const Eigenspace> spaces) {
  for (const Eigenspace& space : spaces) {
    if (!space.is_complex() && resonates(exponent, space.value)) {
      return {space.value, space.multiplicity};
    }
  }
  return {exponent, 0};
}

std::optional<std::vector<Extended>> solve_blocks(const RealMatrix& blocks,
                                                  const std::vector<Extended>& side,
                                                  int resonance) {
  if (resonance == 0) return solve_regular_system(blocks, side, {.relative_bound = 0});
  for (const Extended bound : RESONANT_PIVOT_BOUNDS) {
    const Elimination elimination(blocks,
                                  {.relative_bound = bound, .max_rank = blocks.rows() - resonance});
    if (auto unknowns = elimination.solve(side)) return unknowns;
  }
  return std::nullopt;
}

// A particular solution for the right sides of one exponent; `group` is of their highest degree.
std::optional<ComponentFunctions> group_solution(const RealMatrix& a,
                                                 std::span<const Eigenspace> spaces,
                                                 const ComponentFunctions& right_sides,
                                                 const Summand& group) {
  const Root root = resonant_root(group.exponent, spaces);
  const RealMatrix blocks = block_matrix(a, root.value.real(), group.degree() + root.multiplicity);
  std::vector<Extended> side(blocks.rows());
  for (int i = 0; i < a.rows(); ++i) {
    for (const Summand& f : right_sides[i]) {
      if (!same_exponent(group.exponent, f.exponent)) continue;
      for (int k = 0; k <= f.degree(); ++k) side[k * a.rows() + i] = -f.coefficients[k].real();
    }
  }
  const auto unknowns = solve_blocks(blocks, side, root.multiplicity);
  if (!unknowns || !std::ranges::all_of(*unknowns, fits_real6)) return std::nullopt;
  const Extended size = std::min(largest_magnitude(side), largest_magnitude(*unknowns));
  return block_functions(a, root.value.real(), *unknowns, size);
}

std::optional<ComponentFunctions> particular_solution(const RealMatrix& a,
                                                      std::span<const Eigenspace> spaces,
                                                      const ComponentFunctions& right_sides) {
  SummandSum groups;
  for (const SummandSum& right_side : right_sides) {
    for (const Summand& summand : right_side) add_summand(groups, summand);
  }
  ComponentFunctions particular(a.rows());
  for (const Summand& group : groups) {
    const auto functions = group_solution(a, spaces, right_sides, group);
    if (!functions) return std::nullopt;
    for (int i = 0; i < a.rows(); ++i) add_summand(particular[i], (*functions)[i].front());
  }
  return particular;
}

// Nothing after ESC or an overflow.
std::optional<std::vector<Eigenspace>> eigenspaces_of(const RealMatrix& a) {
  std::vector<Eigenspace> spaces = eigen_solve(a).eigenspaces;
  if (NumericFailureFlag) return std::nullopt;
  // Rounded entries leave a trace of a real part where there should be none.
  const Extended size = std::min(largest_magnitude(a.entries()), 1.0L);
  for (Eigenspace& space : spaces) space.value.real(without_noise(space.value, size).real());
  return spaces;
}

}  // namespace

SolveResult solve_linear_system_exact(const OdeProblem& problem) {
  const std::optional<RealMatrix> a = coefficient_values(problem);
  if (!a) return {.fault = SolveFault::CoefficientWithoutValue};
  const auto spaces = eigenspaces_of(*a);
  if (!spaces) return {.fault = SolveFault::NotSolved};

  const std::vector<CompiledFormula> codes = inhomogeneity_codes(problem);
  ComponentFunctions right_sides(problem.order);
  for (int i = problem.order - 1; i >= 0; --i) {
    const RightSide right_side = parse_right_side(codes[i]);
    if (right_side.fault != RightSideFault::None || !suits_a_system(right_side.summands)) {
      return {std::nullopt, SolveFault::WrongRightSide, right_side.fault, i + 1};
    }
    right_sides[i] = right_side.summands;
  }
  const auto particular = particular_solution(*a, *spaces, right_sides);
  if (!particular) return {.fault = SolveFault::NotSolved};

  ExactSolution solution{homogeneous_basis(*a, *spaces), *particular, {}};
  solution.digits = digits_needed(solution);
  for (int i = 0; i < problem.order; ++i) solution.texts.push_back(system_text(solution, i));
  return {solution};
}

}  // namespace orvalto::deq
