#include "chapters/interp/trigonometric.h"

#include <cmath>

#include "chapters/interp/number_style.h"
#include "engine/numeric/elimination.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

// Less than for the other formulas, as the values and the curve come from this text.
constexpr Extended TOLERATED_MISS = 0.001L;

struct Harmonic {
  Extended frequency;
  Extended cosine;
  Extended sine;
};

struct TrigPolynomial {
  Extended constant;
  std::vector<Harmonic> harmonics;
};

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

std::optional<TrigPolynomial> solve_trig_system(std::span<const DataPoint> nodes, Extended omega) {
  const int count = static_cast<int>(nodes.size());
  RealMatrix matrix(count, count);
  std::vector<Extended> y;
  for (int row = 0; row < count; ++row) {
    matrix(row, 0) = 1;
    for (int k = 1; 2 * k < count; ++k) {
      matrix(row, 2 * k - 1) = std::cos(k * omega * nodes[row].x);
      matrix(row, 2 * k) = std::sin(k * omega * nodes[row].x);
    }
    y.push_back(nodes[row].y);
  }
  const auto solution = solve_regular_system(matrix, y);
  if (!solution) return std::nullopt;
  TrigPolynomial polynomial{solution->front(), {}};
  for (int k = 1; 2 * k < count; ++k) {
    polynomial.harmonics.push_back({k * omega, (*solution)[2 * k - 1], (*solution)[2 * k]});
  }
  return polynomial;
}

Extended miss_of(TrigPolynomial polynomial, const NumberStyle& style, SortedPoints points) {
  polynomial.constant = style.rounded(polynomial.constant);
  for (Harmonic& wave : polynomial.harmonics) {
    wave = {style.rounded(wave.frequency), style.rounded(wave.cosine), style.rounded(wave.sine)};
  }
  Extended miss = 0;
  for (const DataPoint& point : points) {
    Extended value = polynomial.constant;
    for (const auto& [frequency, cosine, sine] : polynomial.harmonics) {
      value += cosine * std::cos(frequency * point.x) + sine * std::sin(frequency * point.x);
    }
    miss = worse_miss(miss, value - point.y);
  }
  return miss;
}

TrigFormula written(const TrigPolynomial& polynomial, const NumberStyle& style) {
  TrigFormula formula;
  append_term(formula.constant, style.text(polynomial.constant));
  std::string sum = formula.constant;
  for (const Harmonic& wave : polynomial.harmonics) {
    const std::size_t start = sum.size();
    const std::string angle = concat('(', style.text(wave.frequency), "*x)");
    append_term(sum, style.text(wave.cosine), "cos" + angle);
    append_term(sum, style.text(wave.sine), "sin" + angle);
    if (sum.size() > start) formula.harmonics.push_back(sum.substr(start));
  }
  if (sum.empty()) formula.constant = "0";
  CompiledFormula compiled;
  if (!compile_formula("X", formula.text(), compiled)) formula.compiled = compiled;
  return formula;
}

}  // namespace

std::string TrigFormula::text() const {
  std::string sum = constant;
  for (const std::string& harmonic : harmonics) sum += harmonic;
  return sum;
}

std::optional<TrigFormula> trig_interpolation(SortedPoints all_points) {
  const SortedPoints points = first_points(all_points, MAX_TRIG_POINTS);
  const auto polynomial = solve_trig_system(with_odd_count(points), basic_frequency(points));
  if (!polynomial) return std::nullopt;
  const auto style = faithful_style(points, TOLERATED_MISS, [&](const NumberStyle& tried) {
    return miss_of(*polynomial, tried, points);
  });
  if (!style) return std::nullopt;
  return written(*polynomial, *style);
}

std::optional<Extended> trig_value(const TrigFormula& formula, Extended x) {
  if (!formula.compiled) return std::nullopt;
  FormulaVariables['X'] = x;
  const Extended value = evaluate_formula(*formula.compiled);
  if (FormulaErrorFlag) return std::nullopt;
  return value;
}

}  // namespace orvalto::interp
