#include "chapters/interp/trigonometric.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
  const std::vector<Extended> left = residuals(matrix, solution, y);
  for (int i = 0; i < count; ++i)
    formula.node_uncertainty.push_back(stored_rounding(y[i]) + std::fabs(left[i]));
  return formula;
}

// What the value at x may be off, from the rounding of the y and of the arithmetic.
Extended error_bound(const TrigFormula& formula, Extended x) {
  const TrigPolynomial& polynomial = formula.polynomial;
  const Extended omega = polynomial.harmonics.front().frequency;
  const std::vector<Extended> row = basis(formula.nodes.size(), omega, x);
  Extended from_nodes = 0;
  for (int node = 0; node < formula.cardinal.columns(); ++node) {
    Extended weight = 0;
    for (int term = 0; term < formula.cardinal.rows(); ++term)
      weight += formula.cardinal(term, node) * row[term];
    from_nodes += std::fabs(weight) * formula.node_uncertainty[node];
  }
  Extended arithmetic = std::fabs(polynomial.constant);
  for (const auto& [frequency, cosine, sine] : polynomial.harmonics) {
    arithmetic += (std::fabs(cosine) + std::fabs(sine)) * (1 + std::fabs(frequency * x));
  }
  return from_nodes + EVALUATION_ROUNDING * arithmetic;
}

// Nothing where too few digits hold.
std::optional<Extended> unrounded_value(const TrigFormula& formula, Extended x, Extended& bound) {
  const Extended value = formula.polynomial.value(x);
  bound = error_bound(formula, x);
  if (!sure_value(value, bound, std::max(std::fabs(value), formula.height))) return std::nullopt;
  return value;
}

// A frequency below 1 is written as a divisor: x/37.32181943 holds more digits than
// 2.679396719E-2*x, and is a plain decimal.
bool divides(Extended frequency) {
  return frequency < 1;
}

// How a text writes the angle of its k-th harmonic: with the frequency, (0.4409*x) or
// (x/37.32181943), or with half the period, (k*π*x/117.25). Half the period is most often a short
// decimal of the typed x, so that the second form keeps the frequency whole in a few digits.
enum class AngleForm { Frequency, HalfPeriod };

// The number that stands in the angle of harmonic k (counted from 1).
Extended angle_number(const Harmonic& wave, std::size_t k, AngleForm form) {
  if (form == AngleForm::HalfPeriod) return static_cast<Extended>(k) * PI / wave.frequency;
  return divides(wave.frequency) ? 1 / wave.frequency : wave.frequency;
}

// The frequency that a text's angle number stands for.
Extended frequency_of(Extended number, const Harmonic& wave, std::size_t k, AngleForm form) {
  if (form == AngleForm::HalfPeriod) return static_cast<Extended>(k) * PI / number;
  return divides(wave.frequency) ? 1 / number : number;
}

std::string angle_text(const std::string& number, const Harmonic& wave, std::size_t k,
                       AngleForm form) {
  if (form == AngleForm::HalfPeriod) {
    const std::string pi_x = concat(PI_SIGN, "*x/", number, ')');
    return k == 1 ? concat('(', pi_x) : concat('(', k, '*', pi_x);
  }
  return divides(wave.frequency) ? concat("(x/", number, ')') : concat('(', number, "*x)");
}

// The numbers of a text in turn: the constant, the cosine and sine of each harmonic, then the
// number in the angle of each.
std::vector<Extended> numbers_of(const TrigPolynomial& polynomial, AngleForm form) {
  std::vector<Extended> numbers{polynomial.constant};
  for (const Harmonic& wave : polynomial.harmonics) {
    numbers.push_back(wave.cosine);
    numbers.push_back(wave.sine);
  }
  for (std::size_t k = 0; k < polynomial.harmonics.size(); ++k) {
    numbers.push_back(angle_number(polynomial.harmonics[k], k + 1, form));
  }
  return numbers;
}

// How the numbers of a text are written: format_number's where that keeps the values, else with
// so many significant digits each, 0 leaving a coefficient out.
struct TrigStyle {
  bool usual = true;
  DigitsEach digits;  // in the order of numbers_of
  AngleForm angles = AngleForm::Frequency;

  std::optional<NumberStyle> style_of(std::size_t i) const {
    if (usual) return NumberStyle{};
    if (digits[i] == 0) return std::nullopt;
    return NumberStyle{digits[i]};
  }
};

// Every coefficient to one decimal place, as their errors add up, and the frequencies to so many
// digits.
TrigStyle uniform_style(const std::vector<Extended>& numbers, int place, int frequency_digits,
                        AngleForm angles) {
  TrigStyle style{.usual = false, .digits = {}, .angles = angles};
  const std::size_t coefficients = numbers.size() - (numbers.size() - 1) / 3;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i >= coefficients) {
      style.digits.push_back(frequency_digits);
    } else if (numbers[i] == 0) {
      style.digits.push_back(0);
    } else {
      const int digits =
          static_cast<int>(std::floor(std::log10(std::fabs(numbers[i])))) + 1 + place;
      style.digits.push_back(std::clamp(digits, 0, MOST_FORMULA_DIGITS));
    }
  }
  return style;
}

// The polynomial with its numbers as a text in that style writes them.
TrigPolynomial as_written(TrigPolynomial polynomial, const TrigStyle& style, Extended noise) {
  const std::vector<Extended> numbers = numbers_of(polynomial, style.angles);
  const auto rounded = [&](std::size_t i) -> Extended {
    const auto number_style = style.style_of(i);
    if (!number_style || (style.usual && std::fabs(numbers[i]) < noise)) return 0;
    return number_style->rounded(numbers[i]);
  };
  polynomial.constant = rounded(0);
  const std::size_t count = polynomial.harmonics.size();
  for (std::size_t k = 0; k < count; ++k) {
    Harmonic& wave = polynomial.harmonics[k];
    const Extended frequency = frequency_of(rounded(1 + 2 * count + k), wave, k + 1, style.angles);
    wave = {frequency, rounded(1 + 2 * k), rounded(2 + 2 * k)};
  }
  return polynomial;
}

TrigText written(const TrigPolynomial& polynomial, const TrigStyle& style, Extended noise) {
  const std::vector<Extended> numbers = numbers_of(polynomial, style.angles);
  const auto text_of = [&](std::size_t i) -> std::string {
    const auto number_style = style.style_of(i);
    if (!number_style || (style.usual && std::fabs(numbers[i]) < noise)) return "0";
    return number_style->text(numbers[i]);
  };
  TrigText text;
  append_term(text.constant, text_of(0));
  std::string sum = text.constant;
  const std::size_t count = polynomial.harmonics.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t start = sum.size();
    const std::string angle =
        angle_text(text_of(1 + 2 * count + k), polynomial.harmonics[k], k + 1, style.angles);
    append_term(sum, text_of(1 + 2 * k), "cos" + angle);
    append_term(sum, text_of(2 + 2 * k), "sin" + angle);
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

// The fewest digits of the angle numbers, with every digit of the coefficients, and the coarsest
// place of the coefficients that keep the values; then each number in turn loses what digits it
// can spare.
TrigStyle fewest_digits(const TrigFormula& formula, AngleForm angles,
                        const std::function<bool(const TrigStyle&)>& keeps_values) {
  const std::vector<Extended> numbers = numbers_of(formula.polynomial, angles);
  constexpr int EVERY_PLACE = 2 * MOST_FORMULA_DIGITS + 2 * MAX_DECIMAL_EXPONENT;
  int frequency_digits = FEWEST_FORMULA_DIGITS;
  while (!keeps_values(uniform_style(numbers, EVERY_PLACE, frequency_digits, angles)) &&
         frequency_digits < MOST_FORMULA_DIGITS) {
    ++frequency_digits;
  }
  // From the place of the first digit of the height on.
  int place = formula.height > 0 ? -static_cast<int>(std::floor(std::log10(formula.height))) : 0;
  while (!keeps_values(uniform_style(numbers, place, frequency_digits, angles)) &&
         place < EVERY_PLACE)
    ++place;
  TrigStyle style = uniform_style(numbers, place, frequency_digits, angles);
  // The angle numbers come last and so first, as each stands twice.
  const std::size_t coefficients = numbers.size() - formula.polynomial.harmonics.size();
  spare_digits(
      style.digits, [&](std::size_t i) { return i < coefficients ? 0 : 1; },
      [&](const DigitsEach& digits) {
        return keeps_values({.usual = false, .digits = digits, .angles = angles});
      });
  return style;
}

// The usual numbers where they serve. Else the fewest digits that keep the values, the angles
// written with the frequencies and, where that text is too long or reads otherwise, with half the
// period. Nothing when no text is within the reader's length and gives the values back.
std::optional<TrigText> faithful_text(const TrigFormula& formula, Extended noise) {
  const std::vector<ValueCheck> checks = text_checks(formula);
  const auto keeps_values = [&](const TrigStyle& style) {
    const TrigPolynomial written_numbers = as_written(formula.polynomial, style, noise);
    return std::ranges::all_of(checks, [&](const ValueCheck& check) {
      return keeps_value(written_numbers.value(check.x), check.value, formula.height, check.slack);
    });
  };
  const auto read_back = [&](const TrigStyle& style) -> std::optional<TrigText> {
    TrigText text = written(formula.polynomial, style, noise);
    if (!reads_back(text.text(), checks, formula.height)) return std::nullopt;
    return text;
  };
  if (keeps_values(TrigStyle{})) {
    if (auto text = read_back(TrigStyle{})) return text;
  }
  for (const AngleForm angles : {AngleForm::Frequency, AngleForm::HalfPeriod}) {
    if (auto text = read_back(fewest_digits(formula, angles, keeps_values))) return text;
  }
  return std::nullopt;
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
  return sure_value(value, error_bound(formula, x), std::max(std::fabs(value), formula.height));
}

}  // namespace orvalto::interp
