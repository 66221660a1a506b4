#include "deq/exact/system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "deq/exact/linear_problem.h"
#include "deq/exact/solution_text.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/elimination.h"

namespace orvalto::deq {
namespace {

constexpr int MAX_RIGHT_SIDE_DEGREE = 2;
// Of what an equation is made of: what rounding in extended precision may leave of it.
constexpr Extended ARITHMETIC_LEVEL = 1e-16L;
// No component so large beside the others of its vector is a trace of rounding.
constexpr Extended TRACE_BOUND = 1e-9L;
// What counts as 0 in a resonant system. The first keeps the small pivots that another eigenvalue
// nearby causes; the second allows for coefficients that come from p and q.
constexpr std::array<Extended, 2> RESONANT_PIVOT_BOUNDS{1e-16L, 1e-9L};

struct Spectrum {
  std::vector<Eigenspace> spaces;
  Polynomial characteristic;       // det(x*I - A)
  Polynomial sizes;                // of what its coefficients are sums of
  Extended coefficient_error = 0;  // relative, of the coefficients
  Extended entry_error = 0;        // relative, of the entries of A
  bool right_side_uses_stored_numbers = false;
};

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

// The functions that such unknowns stand for.
ComponentFunctions block_functions(const RealMatrix& a, Extended rate,
                                   const std::vector<Extended>& unknowns) {
  const int n = a.rows();
  ComponentFunctions functions(n, {Summand{rate, {}}});
  for (int k = 0; k < std::ssize(unknowns); ++k) {
    functions[k % n][0].coefficients.push_back(unknowns[k]);
  }
  return functions;
}

RealMatrix magnitudes(RealMatrix matrix) {
  for (Extended& entry : matrix.entries()) entry = std::abs(entry);
  return matrix;
}

ComplexMatrix as_complex(const RealMatrix& matrix) {
  ComplexMatrix result(matrix.rows(), matrix.columns());
  std::ranges::copy(matrix.entries(), result.entries().begin());
  return result;
}

// M*v - side, and what rounding may leave of it in each row; `sizes` bounds the magnitudes that
// the entries of M are made of.
struct Residue {
  std::vector<ComplexNumber> values;
  std::vector<Extended> noise;
};

Residue residue_of(const ComplexMatrix& m, const RealMatrix& sizes,
                   const std::vector<ComplexNumber>& v, const std::vector<ComplexNumber>& side,
                   Extended level) {
  Residue residue{std::vector<ComplexNumber>(m.rows()), std::vector<Extended>(m.rows())};
  for (int k = 0; k < m.rows(); ++k) {
    ComplexNumber sum = -side[k];
    Extended size = std::abs(side[k]);
    for (int j = 0; j < m.columns(); ++j) {
      sum += m(k, j) * v[j];
      size += sizes(k, j) * std::abs(v[j]);
    }
    residue.values[k] = sum;
    residue.noise[k] = level * size;
  }
  return residue;
}

// Whether taking `change` away from v leaves every equation of M*v = side met as well as
// rounding allows.
bool is_rounding_trace(const ComplexMatrix& m, const RealMatrix& sizes,
                       const std::vector<ComplexNumber>& v, const std::vector<ComplexNumber>& side,
                       const std::vector<ComplexNumber>& change, Extended level) {
  const Residue residue = residue_of(m, sizes, v, side, level);
  for (int k = 0; k < m.rows(); ++k) {
    ComplexNumber changed = residue.values[k];
    for (int j = 0; j < m.columns(); ++j) changed -= m(k, j) * change[j];
    if (std::abs(changed) > 2 * std::abs(residue.values[k]) + residue.noise[k]) return false;
  }
  return true;
}

// Parts of the unknowns that are traces of rounding become 0; a small number that an equation
// needs stays, however small: so a nearly defective matrix keeps every component of its vectors.
// The unknowns come in runs of `stride`, one for each power of x; a trace may run through all the
// powers of one component, or be a multiple of a null vector of M.
void drop_rounding_traces(const ComplexMatrix& m, const RealMatrix& sizes,
                          std::vector<ComplexNumber>& v, const std::vector<ComplexNumber>& side,
                          int stride, Extended level) {
  Extended largest = 0;
  for (const ComplexNumber& entry : v) largest = std::max(largest, std::abs(entry));
  const auto small_part = [largest](Extended part) {
    return std::abs(part) <= TRACE_BOUND * largest ? part : 0;
  };
  const auto drop_if_trace = [&](const std::vector<ComplexNumber>& change) {
    if (std::ranges::any_of(change, [](ComplexNumber part) { return part != 0.0L; }) &&
        is_rounding_trace(m, sizes, v, side, change, level)) {
      for (std::size_t j = 0; j < v.size(); ++j) v[j] -= change[j];
    }
  };
  // The small parts of the unknowns that `chosen` picks: a multiple of a null vector of M, then
  // the traces in one component, then single ones.
  const auto small_parts = [&](auto chosen) {
    std::vector<ComplexNumber> parts(v.size());
    for (int j = 0; j < std::ssize(v); ++j) {
      if (chosen(j, false)) parts[j] += small_part(v[j].real());
      if (chosen(j, true)) parts[j] += ComplexNumber(0, small_part(v[j].imag()));
    }
    return parts;
  };
  drop_if_trace(small_parts([](int, bool) { return true; }));
  for (int component = 0; component < stride; ++component) {
    for (const bool imaginary : {false, true}) {
      drop_if_trace(small_parts([&](int j, bool part_is_imaginary) {
        return j % stride == component && part_is_imaginary == imaginary;
      }));
      for (int i = component; i < std::ssize(v); i += stride) {
        drop_if_trace(small_parts([&](int j, bool part_is_imaginary) {
          return j == i && part_is_imaginary == imaginary;
        }));
      }
    }
  }
}

std::vector<Extended> real_parts(const std::vector<ComplexNumber>& v) {
  std::vector<Extended> parts;
  parts.reserve(v.size());
  for (const ComplexNumber& entry : v) parts.push_back(entry.real());
  return parts;
}

// The same for a real system.
std::vector<Extended> without_rounding_traces(const RealMatrix& m, const RealMatrix& sizes,
                                              const std::vector<Extended>& v,
                                              const std::vector<Extended>& side, int stride,
                                              Extended level) {
  std::vector<ComplexNumber> unknowns(v.begin(), v.end());
  drop_rounding_traces(as_complex(m), sizes, unknowns, {side.begin(), side.end()}, stride, level);
  return real_parts(unknowns);
}

// What rounding leaves behind in an equation of a system with these entries, whose eigenvalue
// has this multiplicity: a multiple one of rounded entries is the mean of values that the rounding
// has split.
Extended rounding_level(const Spectrum& spectrum, int multiplicity) {
  return std::max(ARITHMETIC_LEVEL, multiplicity > 1 ? spectrum.entry_error : 0.0L);
}

void add_defective_solutions(const RealMatrix& a, const Spectrum& spectrum, const Eigenspace& space,
                             std::vector<ComponentFunctions>& basis) {
  const Extended rate = space.value.real();
  const int degree = space.multiplicity - 1;
  const RealMatrix blocks = block_matrix(a, rate, degree);
  const RealMatrix sizes = magnitudes(block_matrix(magnitudes(a), -std::abs(rate), degree));
  const Elimination elimination(
      blocks, {.relative_bound = 0, .max_rank = blocks.rows() - space.multiplicity});
  std::vector<std::vector<Extended>> null_space = elimination.null_space();
  null_space.resize(space.multiplicity);
  const std::vector<Extended> none(blocks.rows());
  const Extended level = rounding_level(spectrum, space.multiplicity);
  for (const auto& unknowns : null_space) {
    basis.push_back(block_functions(
        a, rate, without_rounding_traces(blocks, sizes, unknowns, none, a.rows(), level)));
  }
}

// A complex eigenvector gives two solutions: the real and the imaginary part.
void add_eigenvector_solutions(const RealMatrix& a, const Spectrum& spectrum,
                               const Eigenspace& space, std::vector<ComponentFunctions>& basis) {
  ComplexMatrix shifted = as_complex(a);
  RealMatrix sizes = magnitudes(a);
  for (int i = 0; i < a.rows(); ++i) {
    shifted(i, i) -= space.value;
    sizes(i, i) += std::abs(space.value);
  }
  const std::vector<ComplexNumber> none(a.rows());
  for (EigenVector vector : space.basis) {
    drop_rounding_traces(shifted, sizes, vector, none, a.rows(),
                         rounding_level(spectrum, space.multiplicity));
    for (const ComplexNumber wave : {COSINE, SINE}) {
      if (wave == SINE && !space.is_complex()) continue;
      ComponentFunctions& functions = basis.emplace_back();
      for (int i = 0; i < a.rows(); ++i) {
        functions.push_back({monomial(space.value, wave * vector[i])});
      }
    }
  }
}

std::vector<ComponentFunctions> homogeneous_basis(const RealMatrix& a, const Spectrum& spectrum) {
  std::vector<ComponentFunctions> basis;
  for (const Eigenspace& space : spectrum.spaces) {
    if (std::ssize(space.basis) < space.multiplicity) {
      add_defective_solutions(a, spectrum, space, basis);
    } else if (space.value.imag() >= 0) {
      add_eigenvector_solutions(a, spectrum, space, basis);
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

// The permanent of |A| restricted to the rows and columns in `chosen`: the sum of the magnitudes
// of the products that the determinant of that part is made of.
Extended absolute_permanent(const RealMatrix& a, std::vector<int> chosen) {
  Extended sum = 0;
  std::vector<int> columns = chosen;
  do {
    Extended product = 1;
    for (std::size_t i = 0; i < chosen.size(); ++i) product *= std::abs(a(chosen[i], columns[i]));
    sum += product;
  } while (std::ranges::next_permutation(columns).found);
  return sum;
}

// Entry k bounds the sum of principal minors that the coefficient of x^k is made of.
Polynomial characteristic_sizes(const RealMatrix& a) {
  const int n = a.rows();
  Polynomial sizes(n + 1);
  for (unsigned subset = 0; subset < (1U << n); ++subset) {
    std::vector<int> chosen;
    for (int i = 0; i < n; ++i) {
      if ((subset >> i & 1U) != 0) chosen.push_back(i);
    }
    sizes[n - chosen.size()] += chosen.empty() ? 1 : absolute_permanent(a, chosen);
  }
  return sizes;
}

// The real eigenvalue that the exponent resonates with, and its multiplicity; else the exponent
// itself and 0. Nothing when the rounding of the numbers decides which.
std::optional<Root> resonant_root(ComplexNumber exponent, const Spectrum& spectrum) {
  const std::array<Extended, 2> parts{exponent.real(), exponent.imag()};
  const Rounding rounding{spectrum.coefficient_error,
                          input_error(parts, spectrum.right_side_uses_stored_numbers)};
  const ShiftedCharacteristic at =
      shifted_characteristic(spectrum.characteristic, spectrum.sizes, rounding, exponent);
  std::vector<Root> roots;
  for (const Eigenspace& space : spectrum.spaces)
    roots.push_back({space.value, space.multiplicity});
  const int n = static_cast<int>(spectrum.characteristic.size()) - 1;
  const std::optional<int> resonance = resonance_of(at, exponent, roots, n);
  if (!resonance) return std::nullopt;
  if (*resonance == 0) return Root{exponent, 0};
  const auto nearest = std::ranges::min_element(
      roots, {}, [exponent](const Root& root) { return std::abs(root.value - exponent); });
  if (nearest->is_complex() || nearest->multiplicity != *resonance) return std::nullopt;
  return *nearest;
}

// With two steps of refinement: a nearly singular system leaves errors that look like numbers.
std::optional<std::vector<Extended>> refined_solution(const Elimination<Extended>& elimination,
                                                      const RealMatrix& blocks,
                                                      const std::vector<Extended>& side) {
  constexpr int REFINEMENTS = 2;
  std::optional<std::vector<Extended>> unknowns = elimination.solve(side);
  for (int step = 0; unknowns && step < REFINEMENTS; ++step) {
    std::vector<Extended> rest = side;
    const std::vector<Extended> image = blocks * *unknowns;
    for (std::size_t i = 0; i < rest.size(); ++i) rest[i] -= image[i];
    const std::optional<std::vector<Extended>> correction = elimination.solve(rest);
    if (!correction) break;
    for (std::size_t i = 0; i < rest.size(); ++i) (*unknowns)[i] += (*correction)[i];
  }
  return unknowns;
}

std::optional<std::vector<Extended>> solve_blocks(const RealMatrix& blocks,
                                                  const std::vector<Extended>& side,
                                                  int resonance) {
  if (resonance == 0) {
    const Elimination elimination(blocks, {.relative_bound = 0});
    if (!elimination.is_regular()) return std::nullopt;
    return refined_solution(elimination, blocks, side);
  }
  for (const Extended bound : RESONANT_PIVOT_BOUNDS) {
    const Elimination elimination(blocks,
                                  {.relative_bound = bound, .max_rank = blocks.rows() - resonance});
    if (auto unknowns = refined_solution(elimination, blocks, side)) return unknowns;
  }
  return std::nullopt;
}

std::optional<ComponentFunctions> group_solution(const RealMatrix& a, const Spectrum& spectrum,
                                                 const ComponentFunctions& right_sides,
                                                 const Summand& group) {
  const std::optional<Root> resonant = resonant_root(group.exponent, spectrum);
  if (!resonant) return std::nullopt;
  const Root& root = *resonant;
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
  const Extended rate = root.value.real();
  const RealMatrix sizes =
      magnitudes(block_matrix(magnitudes(a), -std::abs(rate), group.degree() + root.multiplicity));
  const Extended level = rounding_level(spectrum, root.multiplicity);
  return block_functions(a, rate,
                         without_rounding_traces(blocks, sizes, *unknowns, side, a.rows(), level));
}

std::optional<ComponentFunctions> particular_solution(const RealMatrix& a, const Spectrum& spectrum,
                                                      const ComponentFunctions& right_sides) {
  SummandSum groups;
  for (const SummandSum& right_side : right_sides) {
    for (const Summand& summand : right_side) add_summand(groups, summand);
  }
  ComponentFunctions particular(a.rows());
  for (const Summand& group : groups) {
    const auto functions = group_solution(a, spectrum, right_sides, group);
    if (!functions) return std::nullopt;
    for (int i = 0; i < a.rows(); ++i) add_summand(particular[i], (*functions)[i].front());
  }
  return particular;
}

// The least number of decimal places that the entries have, if they are decimals of no more than
// nine; else nothing.
std::optional<int> decimal_places(const RealMatrix& a) {
  constexpr int MOST_PLACES = 9;
  constexpr Extended LARGEST_INTEGER = 0x1p62L;
  constexpr Extended DECIMAL_ROUNDING = 0x1p-58L;
  for (int places = 0; places <= MOST_PLACES; ++places) {
    const Extended scale = std::pow(10.0L, places);
    const auto is_integer = [scale](Extended entry) {
      const Extended scaled = entry * scale;
      return std::abs(scaled) < LARGEST_INTEGER &&
             std::abs(scaled - std::rint(scaled)) <=
                 DECIMAL_ROUNDING * std::max(std::abs(scaled), 1.0L);
    };
    if (std::ranges::all_of(a.entries(), is_integer)) return places;
  }
  return std::nullopt;
}

// Typed decimals are exact, though no binary fractions. As integers they are exact for the eigen
// solver too, which then keeps eigenvalues apart however near they are: as it must for a matrix
// that is only nearly defective.
EigenData eigen_data_of(const RealMatrix& a, bool uses_stored_numbers) {
  const std::optional<int> places = decimal_places(a);
  if (uses_stored_numbers || !places || *places == 0) return eigen_solve(a);
  const Extended scale = std::pow(10.0L, *places);
  RealMatrix integers = a;
  for (Extended& entry : integers.entries()) entry = std::rint(entry * scale);
  EigenData data = eigen_solve(integers);
  const int n = a.rows();
  for (int k = 0; k < std::ssize(data.characteristic_polynomial); ++k) {
    data.characteristic_polynomial[k] /= std::pow(scale, n - k);
  }
  for (Eigenspace& space : data.eigenspaces) space.value /= scale;
  return data;
}

// Nothing after ESC or an overflow.
std::optional<Spectrum> spectrum_of(const OdeProblem& problem, const RealMatrix& a) {
  const bool stored_entries = coefficients_use_stored_numbers(problem);
  EigenData data = eigen_data_of(a, stored_entries);
  if (NumericFailureFlag) return std::nullopt;
  const Extended entry_error = input_error(a.entries(), stored_entries);
  Spectrum spectrum{std::move(data.eigenspaces),
                    std::move(data.characteristic_polynomial),
                    characteristic_sizes(a),
                    a.rows() * entry_error,
                    entry_error,
                    std::ranges::any_of(inhomogeneity_codes(problem), uses_stored_numbers)};
  // Rounded entries leave a trace of a real part where there should be none.
  const Extended size = std::min(largest_magnitude(a.entries()), 1.0L);
  for (Eigenspace& space : spectrum.spaces) {
    space.value.real(without_noise(space.value, size).real());
  }
  return spectrum;
}

// Whether the particular solution with its numbers as they are shown still meets y' = A*y + f.
// Where its terms nearly cancel, ten digits may be too few. The coefficients of y' - A*y - f are
// compared for each exponent apart, so that the check holds for every x.
bool holds_as_shown(const RealMatrix& a, const ComponentFunctions& particular,
                    const ComponentFunctions& right_sides, Digits digits) {
  const int n = a.rows();
  ComponentFunctions shown;
  for (const SummandSum& sum : particular) shown.push_back(as_shown(sum, digits));
  Extended largest = 0;
  for (const SummandSum& f : right_sides) {
    for (const Summand& summand : f) {
      for (const ComplexNumber& c : summand.coefficients) largest = std::max(largest, std::abs(c));
    }
  }
  const Extended allowed = largest * allowed_right_side_error(digits);
  for (int i = 0; i < n; ++i) {
    SummandSum residue = derivative_of(shown[i]);
    for (int j = 0; j < n; ++j) {
      for (const Summand& summand : shown[j]) add_summand(residue, summand, -a(i, j));
    }
    for (const Summand& summand : right_sides[i]) add_summand(residue, summand, -1);
    for (const Summand& summand : residue) {
      for (const ComplexNumber& c : summand.coefficients) {
        if (!(std::abs(c) <= allowed)) return false;
      }
    }
  }
  return true;
}

}  // namespace

SolveResult solve_linear_system_exact(const OdeProblem& problem, Digits digits) {
  const std::optional<RealMatrix> a = coefficient_values(problem);
  if (!a) return {.fault = SolveFault::CoefficientWithoutValue};
  const auto spectrum = spectrum_of(problem, *a);
  if (!spectrum) return {.fault = SolveFault::NotSolved};

  const std::vector<CompiledFormula> codes = inhomogeneity_codes(problem);
  ComponentFunctions right_sides(problem.order);
  for (int i = problem.order - 1; i >= 0; --i) {
    const RightSide right_side = parse_right_side(codes[i]);
    if (right_side.fault != RightSideFault::None || !suits_a_system(right_side.summands)) {
      return {std::nullopt, SolveFault::WrongRightSide, right_side.fault, i + 1};
    }
    right_sides[i] = right_side.summands;
  }
  const auto particular = particular_solution(*a, *spectrum, right_sides);
  if (!particular) return {.fault = SolveFault::NumberDomainLeft};

  ExactSolution solution{homogeneous_basis(*a, *spectrum), *particular, {}};
  solution.digits = std::max(digits, digits_needed(solution));
  if (!holds_as_shown(*a, *particular, right_sides, solution.digits)) {
    solution.digits = std::max(solution.digits, Digits::Many);
  }
  if (!holds_as_shown(*a, *particular, right_sides, solution.digits)) {
    return {.fault = SolveFault::NumberDomainLeft};
  }
  for (int i = 0; i < problem.order; ++i) solution.texts.push_back(system_text(solution, i));
  return {solution};
}

}  // namespace orvalto::deq
