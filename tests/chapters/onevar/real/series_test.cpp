#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "chapters/onevar/real/fourier.h"
#include "chapters/onevar/real/taylor.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

using Complex = std::complex<Extended>;
using testing::StartsWith;

std::string taylor_text(const char* y, Real6 midpoint) {
  const auto series = taylor_polynomial(typed_function(y).y(), midpoint);
  return series ? to_utf8(series->text()) : "none";
}

// By Cauchy's formula on a circle around the midpoint.
Extended taylor_coefficient(Complex (*f)(Complex), Extended midpoint, int order) {
  constexpr int POINTS = 256;
  Complex sum;
  for (int i = 0; i < POINTS; ++i) {
    const Complex offset = std::polar(0.7L, 2 * PI * i / POINTS);
    sum += f(midpoint + offset) / std::pow(offset, order);
  }
  return sum.real() / POINTS;
}

TEST(RealSeries, EveryDerivativeAgreesWithCauchysFormula) {
  const std::pair<const char*, Complex (*)(Complex)> cases[] = {
      {"tan(x)", [](Complex z) { return std::tan(z); }},
      {"arctan(x)", [](Complex z) { return std::atan(z); }},
      {"1/(1+x^2)", [](Complex z) { return 1.0L / (1.0L + z * z); }},
      {"exp(sin(x))", [](Complex z) { return std::exp(std::sin(z)); }},
      {"exp(-x^2)", [](Complex z) { return std::exp(-z * z); }},
      {"sqrt(1+x)", [](Complex z) { return std::sqrt(1.0L + z); }},
      {"ln(1+x)", [](Complex z) { return std::log(1.0L + z); }},
  };
  for (const auto& [y, f] : cases) {
    for (const Extended midpoint : {0.0L, 0.3L}) {
      const auto derivatives = derivatives_at(typed_function(y).y(), midpoint);
      EXPECT_GE(derivatives.size(), 7U) << y << " at " << midpoint;
      for (int order = 0; order < std::ssize(derivatives); ++order) {
        const Extended expected = taylor_coefficient(f, midpoint, order);
        EXPECT_NEAR(derivatives[order] / std::tgamma(order + 1.0L), expected,
                    1e-7 + 1e-4 * std::abs(expected))
            << y << " at " << midpoint << ", order " << order;
      }
    }
  }
}

TEST(RealSeries, TaylorTexts) {
  EXPECT_EQ(taylor_text("x^3", -1), "-1+3*(x+1)-3*(x+1)^2+(x+1)^3");
  EXPECT_EQ(taylor_text("x^2", 0.5), "1/4+(x-1/2)+(x-1/2)^2");
  EXPECT_EQ(taylor_text("0.3339*x", 0), "0.3339*x");
  EXPECT_EQ(taylor_text("x", 12345.6789L), "12345.6789+(x-12345.6789)");
  EXPECT_EQ(taylor_text("ent(x)", 0.5), "0");
  EXPECT_THAT(taylor_text("sin(x)", 0), StartsWith("x-1/6*x^3+0.00833*x^5-"));
  EXPECT_THAT(taylor_text("exp(x)", 0),
              testing::ContainsRegex(R"(248016\*x\^8|2\.48016E-5\*x\^8)"));
  for (const char* y : {"ln(x)", "sqrt(x)", "abs(x)"}) EXPECT_EQ(taylor_text(y, 0), "none") << y;
}

TEST(RealSeries, ATextThatRunsOutOfRoomEndsWithAWholeTerm) {
  const RealFunction f = typed_function("1E20*exp(x/1000)").y();
  const SeriesText series = taylor_polynomial(f, -1234.56789L).value();
  EXPECT_LE(series.text().size(), 255U);
  EXPECT_GT(series.text().size(), 225U);
  EXPECT_THAT(series.text(), testing::ContainsRegex(R"(\)\^[0-9]+$)"));
  EXPECT_NEAR(*RealFunction{series.compiled()}(-1000) / *f(-1000), 1, 1e-3);
}

TEST(RealSeries, TheSawtoothHasSineTermsOnly) {
  const FourierSeries series = fourier_series(typed_function("x").y(), -1, 1);
  EXPECT_THAT(to_utf8(series.sum.text()),
              StartsWith("0.63662*sin(π*x)-0.31831*sin(2*π*x)+0.21221*sin(3*π*x)-"));
  EXPECT_FALSE(contains(series.sum.text(), "cos"));
}

// The first frequency, 2/(b-a), shows as √2, 1/√2, π/2, 2/3 and a plain decimal.
TEST(RealSeries, ATrigonometricPolynomialIsItsOwnFourierSeries) {
  for (const Extended frequency :
       {std::sqrt(2.0L), std::sqrt(0.5L), PI / 2, 2 / 3.0L, 1 / 350.0L}) {
    FormulaVariables['P'] = frequency * PI;
    const RealFunction f = typed_function("1.5+2*cos(p*x)-sin(3*p*x)/4").y();
    const FourierSeries series = fourier_series(f, 1, 1 + 2 / frequency);
    ASSERT_EQ(series.harmonics, 10);
    for (const Extended part : {0.1L, 0.77L, 1.9L}) {
      EXPECT_NEAR(*RealFunction{series.sum.compiled()}(part / frequency), *f(part / frequency),
                  2e-3)
          << to_utf8(series.sum.text());
    }
  }
}

// Far from 0 a rounded frequency would put the waves out of phase by the end of the interval.
TEST(RealSeries, FarFromZeroTheSeriesStaysInPhase) {
  for (const Extended start : {1e4L, 1e6L}) {
    const Real6 a = start;
    const Real6 b = start + 2.3L;
    FormulaVariables['P'] = 2 * PI / (b - a);
    const RealFunction f = typed_function("cos(p*x)-sin(2*p*x)/2").y();
    const FourierSeries series = fourier_series(f, a, b);
    ASSERT_GE(series.harmonics, 2);
    for (Extended x = a; x <= b; x += 0.1L) {
      EXPECT_NEAR(*RealFunction{series.sum.compiled()}(x), *f(x), 1e-3)
          << to_utf8(series.sum.text()) << " at " << x;
    }
  }
}

}  // namespace
}  // namespace orvalto::real
