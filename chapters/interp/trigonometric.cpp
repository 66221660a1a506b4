#include "chapters/interp/trigonometric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chapters/interp/number_style.h"
#include "engine/formula/formula.h"
#include "engine/numeric/elimination.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

// A pivot that small beside the first leaves the system without a sure solution.
constexpr PivotRule TRIG_PIVOTS{.relative_bound = 1e-13L};
// What each operation of an evaluation may add, relative to its terms and angles.
constexpr Extended EVALUATION_ROUNDING = 8 * std::numeric_limits<Extended>::epsilon();
// The text is tried at the nodes and so many places between each two of them.
constexpr int CHECKS_BETWEEN_NODES = 3;

Extended basic_frequency(SortedPoints points) {
  const Extended last = points.back().x;
  const Extended period_end = last + (last - points[points.size() - 2].x) / 2;
  return 2 * PI / (period_end - points.front().x);
}

// A constant and pairs of waves need an odd count: the middle of the last two points makes it up.
std::vector<DataPoint> with_odd_count(SortedPoints points) {
  std::vector<DataPoint> nodes(points.begin(), points.end());
  if (nodes.size() % 2 == 0) {
    const SortedPoints ends = points.last(2);
    nodes.push_back({(ends[0].x + ends[1].x) / 2, (ends[0].y + ends[1].y) / 2});
  }
  return nodes;
}

// 1, then the cosine and the sine of each multiple of the frequency.
std::vector<Extended> basis(std::size_t count, Extended omega, Extended x) {
  std::vector<Extended> row{1};
  for (std::size_t k = 1; 2 * k < count; ++k) {
    row.push_back(std::cos(k * omega * x));
    row.push_back(std::sin(k * omega * x));
  }
  return row;
}

TrigPolynomial from_solution(const std::vector<Extended>& solution, Extended omega) {
  TrigPolynomial polynomial{solution.front(), {}};
  for (std::size_t k = 1; 2 * k < solution.size(); ++k) {
    polynomial.harmonics.push_back({k * omega, solution[2 * k - 1], solution[2 * k]});
  }
  return polynomial;
}

std::vector<Extended> residuals(const RealMatrix& matrix, const std::vector<Extended>& solution,
                                const std::vector<Extended>& y) {
  std::vector<Extended> left(y);
  for (int row = 0; row < matrix.rows(); ++row) {
    for (int column = 0; column < matrix.columns(); ++column)
      left[row] -= matrix(row, column) * solution[column];
  }
  return left;
}

Extended largest_magnitude(const std::vector<Extended>& numbers) {
  Extended largest = 0;
  for (const Extended number : numbers) largest = std::max(largest, std::fabs(number));
  return largest;
}

// Solves the system, improves the solution once by its residuals, and keeps what it takes to bound
// the error of a value.
std::optional<TrigFormula> solve_trig_system(std::span<const DataPoint> nodes, Extended omega) {
  const int count = static_cast<int>(nodes.size());
  RealMatrix matrix(count, count);
  std::vector<Extended> y;
  TrigFormula formula;
  for (int row = 0; row < count; ++row) {
    const std::vector<Extended> entries = basis(nodes.size(), omega, nodes[row].x);
    for (int column = 0; column < count; ++column) matrix(row, column) = entries[column];
    y.push_back(nodes[row].y);
    formula.nodes.push_back(nodes[row].x);
  }
  const Elimination<Extended> elimination(matrix, TRIG_PIVOTS);
  if (!elimination.is_regular()) return std::nullopt;
  std::vector<Extended> solution = elimination.solve(y).value();
  const auto correction = elimination.solve(residuals(matrix, solution, y)).value();
  for (int i = 0; i < count; ++i) solution[i] += correction[i];
  formula.polynomial = from_solution(solution, omega);
  formula.cardinal = elimination.inverse().value();
  formula.node_uncertainty =
      STORED_Y_ROUNDING * largest_magnitude(y) + largest_magnitude(residuals(matrix, solution, y));
  return formula;
}

// What the value at x may be off, from the rounding of the y and of the arithmetic.
Extended error_bound(const TrigFormula& formula, Extended x) {
  const TrigPolynomial& polynomial = formula.polynomial;
  const Extended omega = polynomial.harmonics.front().frequency;
  const std::vector<Extended> row = basis(formula.nodes.size(), omega, x);
  Extended lebesgue = 0;
  for (int node = 0; node < formula.cardinal.columns(); ++node) {
    Extended weight = 0;
    for (int term = 0; term < formula.cardinal.rows(); ++term)
      weight += formula.cardinal(term, node) * row[term];
    lebesgue += std::fabs(weight);
  }
  Extended arithmetic = std::fabs(polynomial.constant);
  for (const auto& [frequency, cosine, sine] : polynomial.harmonics) {
    arithmetic += (std::fabs(cosine) + std::fabs(sine)) * (1 + std::fabs(frequency * x));
  }
  return lebesgue * formula.node_uncertainty + EVALUATION_ROUNDING * arithmetic;
}

// Nothing where too few digits hold.
std::optional<Extended> unrounded_value(const TrigFormula& formula, Extended x, Extended& bound) {
  const Extended value = formula.polynomial.value(x);
  bound = error_bound(formula, x);
  if (!sure_value(value, bound, formula.height)) return std::nullopt;
  return value;
}

// How the numbers of a text are written: format_number's where that keeps the values, else every
// coefficient to one decimal place, as their errors add up, and the frequencies to so many digits.
struct TrigStyle {
  bool usual = true;
  int place = 0;  // the last decimal kept is that of 10^-place
  int frequency_digits = 0;

  // Nothing for a coefficient that rounds to 0.
  std::optional<NumberStyle> coefficient_style(Extended value) const {
    if (usual) return NumberStyle{};
    if (value == 0) return std::nullopt;
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1 + place;
    if (digits < 1) return std::nullopt;
    return NumberStyle{std::min(digits, MOST_FORMULA_DIGITS)};
  }
  std::string coefficient(Extended value) const {
    const auto style = coefficient_style(value);
    return style ? style->text(value) : "0";
  }
  Extended written_coefficient(Extended value) const {
    const auto style = coefficient_style(value);
    return style ? style->rounded(value) : 0;
  }

  // A frequency below 1 as a divisor: x/37.32181943 holds more digits than 2.679396719E-2*x, and
  // is a plain decimal.
  bool divides(Extended frequency) const { return !usual && frequency < 1; }
  NumberStyle frequency_style() const {
    return usual ? NumberStyle{} : NumberStyle{frequency_digits};
  }
  std::string angle(Extended frequency) const {
    return divides(frequency) ? concat("(x/", frequency_style().text(1 / frequency), ')')
                              : concat('(', frequency_style().text(frequency), "*x)");
  }
  Extended written_frequency(Extended frequency) const {
    return divides(frequency) ? 1 / frequency_style().rounded(1 / frequency)
                              : frequency_style().rounded(frequency);
  }
};

TrigText written(const TrigPolynomial& polynomial, const TrigStyle& style, Extended noise) {
  const auto coefficient = [&](Extended value) {
    return std::fabs(value) < noise ? std::string("0") : style.coefficient(value);
  };
  TrigText text;
  append_term(text.constant, coefficient(polynomial.constant));
  std::string sum = text.constant;
  for (const Harmonic& wave : polynomial.harmonics) {
    const std::size_t start = sum.size();
    const std::string angle = style.angle(wave.frequency);
    append_term(sum, coefficient(wave.cosine), "cos" + angle);
    append_term(sum, coefficient(wave.sine), "sin" + angle);
    if (sum.size() > start) text.harmonics.push_back(sum.substr(start));
  }
  if (sum.empty()) text.constant = "0";
  return text;
}

// The nodes and places between them, where a text must give the values.
std::vector<ValueCheck> text_checks(const TrigFormula& formula) {
  std::vector<Extended> places;
  std::vector<Extended> nodes(formula.nodes);
  std::ranges::sort(nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    places.push_back(nodes[i]);
    if (i + 1 == nodes.size()) break;
    for (int k = 1; k <= CHECKS_BETWEEN_NODES; ++k)
      places.push_back(nodes[i] + (nodes[i + 1] - nodes[i]) * k / (CHECKS_BETWEEN_NODES + 1));
  }
  std::vector<ValueCheck> checks;
  for (const Real6 x : places) {
    Extended bound = 0;
    if (const std::optional<Extended> value = unrounded_value(formula, x, bound)) {
      checks.push_back({x, *value, bound});
    }
  }
  return checks;
}

// The polynomial with its numbers as a text in that style writes them.
TrigPolynomial as_written(TrigPolynomial polynomial, const TrigStyle& style, Extended noise) {
  const auto coefficient = [&](Extended value) {
    return std::fabs(value) < noise ? 0 : style.written_coefficient(value);
  };
  polynomial.constant = coefficient(polynomial.constant);
  for (Harmonic& wave : polynomial.harmonics) {
    wave = {style.written_frequency(wave.frequency), coefficient(wave.cosine),
            coefficient(wave.sine)};
  }
  return polynomial;
}

// The usual numbers where they serve, else the fewest digits that keep the values: first for the
// frequencies, with every digit of the coefficients, then the coarsest place for the coefficients.
// Nothing when that text is too long for the reader, or the reader makes other values of it.
std::optional<TrigText> faithful_text(const TrigFormula& formula, Extended noise) {
  const std::vector<ValueCheck> checks = text_checks(formula);
  const auto keeps_values = [&](const TrigStyle& style) {
    const TrigPolynomial written_numbers = as_written(formula.polynomial, style, noise);
    return std::ranges::all_of(checks, [&](const ValueCheck& check) {
      return keeps_value(written_numbers.value(check.x), check.value, formula.height, check.slack);
    });
  };
  TrigStyle style;
  if (!keeps_values(style)) {
    constexpr int EVERY_PLACE = 2 * MOST_FORMULA_DIGITS + 2 * MAX_DECIMAL_EXPONENT;
    style = {.usual = false, .place = EVERY_PLACE, .frequency_digits = FEWEST_FORMULA_DIGITS};
    while (!keeps_values(style) && style.frequency_digits < MOST_FORMULA_DIGITS)
      ++style.frequency_digits;
    // From the place of the first digit of the height on.
    style.place =
        formula.height > 0 ? -static_cast<int>(std::floor(std::log10(formula.height))) : 0;
    while (!keeps_values(style) && style.place < EVERY_PLACE) ++style.place;
  }
  TrigText text = written(formula.polynomial, style, noise);
  if (!reads_back(text.text(), checks, formula.height)) return std::nullopt;
  return text;
}

}  // namespace

Extended TrigPolynomial::value(Extended x) const {
  Extended sum = constant;
  for (const auto& [frequency, cosine, sine] : harmonics) {
    sum += cosine * std::cos(frequency * x) + sine * std::sin(frequency * x);
  }
  return sum;
}

std::string TrigText::text() const {
  std::string sum = constant;
  for (const std::string& harmonic : harmonics) sum += harmonic;
  return sum;
}

std::optional<TrigFormula> trig_interpolation(SortedPoints all_points) {
  const SortedPoints points = first_points(all_points, MAX_TRIG_POINTS);
  std::optional<TrigFormula> formula =
      solve_trig_system(with_odd_count(points), basic_frequency(points));
  if (!formula) return std::nullopt;
  formula->height = data_height(points);
  formula->text = faithful_text(*formula, noise_level(points));
  return formula;
}

std::optional<Extended> trig_value(const TrigFormula& formula, Extended x) {
  const Extended value = formula.polynomial.value(x);
  return sure_value(value, error_bound(formula, x), formula.height);
}

}  // namespace orvalto::interp
