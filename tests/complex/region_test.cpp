/*
 * Scans the plane for the points that satisfy propositions and compares the marked pixels with
 * regions, curves and single solutions known from geometry. The helper region_of translates the
 * texts, sets the shared PlotWindow and scans; point_of turns pixels back into numbers with that
 * same window, so it is only meaningful after region_of. Expected sets are given as functions of
 * the point, which keeps the tests independent of the formula text.
 */
#include "complex/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/text.h"

namespace orvalto::zeta {
namespace {

// The width of one pixel in the plane, as the window set by region_of runs from -4 to 4.
constexpr Extended PIXEL = 8.0L / FRAME_WIDTH;

Region region_of(std::initializer_list<std::string_view> texts) {
  std::vector<Proposition> propositions;
  for (const std::string_view text : texts) {
    const Outcome<Proposition> proposition = translate_proposition(text);
    if (proposition.ok()) propositions.push_back(proposition.value);
  }
  // A refused text is left out of the scan and would silently enlarge the region, so the count is
  // compared.
  EXPECT_EQ(propositions.size(), texts.size());
  PlotWindow.set_centred({-4, 4});
  return scan_region(propositions, PlotWindow);
}

Complex point_of(Pixel pixel) {
  return {PlotWindow.x_at(pixel.column), PlotWindow.y_at(pixel.row)};
}

// `depth` is positive inside the set and negative outside.
void expect_region(const Region& region, const std::function<Extended(Complex)>& depth) {
  std::set<std::pair<int, int>> inside;
  for (const auto [column, row] : region.inside) inside.emplace(column, row);
  for (int column = 50; column <= 550; ++column) {
    // Takes 501 columns but just every third row, which makes 134 rows; the curve counts further
    // down use the same numbers.
    for (int row = 52; row <= 451; row += 3) {
      const Extended d = depth(point_of({column, row}));
      // A point practically on the border may fall on either side through rounding, so it is not
      // judged.
      if (std::abs(d) < 1e-9L) continue;
      ASSERT_EQ(inside.contains({column, row}), d > 0) << column << ',' << row;
    }
  }
}

TEST(ComplexRegion, NoiseInAnImaginaryPartLeavesNoHoleInADisc) {
  for (const char* text : {"abs(z)<=2", "z*z_<=4", "16>z*z*z_*z_", "z^3*z_*z_*z_<64",
                           "exp(ln(z)+ln(z_)+2E-3)<4*exp(2E-3)", "1/z/z_>2.5E-1"}) {
    SCOPED_TRACE(text);
    // All six texts describe the disc of radius 2. The factor abs(z) makes the depth 0 at the
    // origin, which is thereby skipped, since ln(z) and 1/z have no value there.
    expect_region(region_of({text}), [](Complex z) { return std::abs(z) * (2 - std::abs(z)); });
  }
}

TEST(ComplexRegion, AllPropositionsMustHoldAndAComplexValueSatisfiesNone) {
  // The smallest of the three depths is positive only where all three propositions hold.
  expect_region(region_of({"abs(z-1)<=2", "Re(z^2)>1-1E-3", "y>=0"}), [](Complex z) {
    return std::min({2 - std::abs(z - 1.0L), (z * z).real() - 0.999L, z.imag()});
  });
  // Off the real axis z is no real number and cannot be less than 1, so the set is just a part of
  // the axis.
  expect_region(region_of({"z<1"}), [](Complex z) { return z.imag() == 0 ? 1 - z.real() : -1; });
}

TEST(ComplexRegion, CurvesAreFoundInEveryDirectionButNotAtPolesOrJumps) {
  struct Case {
    const char* text;
    std::function<Extended(Complex)> distance;
    std::size_t least_points;
  };
  // abs(y) touches 0 without changing sign, and 1/(x-0.005) changes sign at its pole without being
  // 0, so a change of sign alone decides nothing. For the argument the measured distance grows on
  // the lower half of the axis, where the angle is -π/2.
  const Case cases[] = {
      {"Re(z)=0.333", [](Complex z) { return z.real() - 0.333L; }, 134},
      {"Im(z)=0", [](Complex z) { return z.imag(); }, 501},
      {"abs(y)=0", [](Complex z) { return z.imag(); }, 501},
      {"1000*z*z_=4000", [](Complex z) { return std::abs(z) - 2; }, 500},
      {"1/(x-0.005)=1", [](Complex z) { return z.real() - 1.005L; }, 134},
      {"z-z_=2*i", [](Complex z) { return z.imag() - 1; }, 500},
      {"z_=i*z", [](Complex z) { return z.real() + z.imag(); }, 134},
      {"(2+i)*z*z_=8+4*i", [](Complex z) { return std::abs(z) - 2; }, 500},
      {"arg(z)=π/2"_cp, [](Complex z) { return std::abs(z - Complex(0, std::abs(z.imag()))); }, 60},
  };
  for (const auto& [text, distance, least_points] : cases) {
    const auto [curve, isolated] = region_of({text}).zeros.at(0);
    EXPECT_TRUE(isolated.empty()) << text;
    EXPECT_GE(curve.size(), least_points) << text;
    for (const Pixel pixel : curve)
      ASSERT_LT(std::abs(distance(point_of(pixel))), 2 * PIXEL) << text;
  }
}

TEST(ComplexRegion, EverySingleSolutionOfAComplexEquationIsMarkedAndNothingElse) {
  const Extended height = std::sqrt(0.75L);
  // Multiple zeros are included, such as (z-i)^3 multiplied out. The main root is never -1, so
  // that case has no solution, while (0.01-i)^2 = -0.9999-0.02*i lies just below the cut and must
  // be found.
  const std::pair<const char*, std::vector<Complex>> cases[] = {
      {"z^4=-4", {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
      {"z^2=z_", {0, 1, {-0.5L, height}, {-0.5L, -height}}},
      {"exp(z)=-1", {{0, PI}, {0, -PI}}},
      {"(z-1.3-0.7*i)^5*z^2=0", {{1.3L, 0.7L}, 0}},
      {"z^4+2*z^2+1=0", {{0, 1}, {0, -1}}},
      {"z^3-3*i*z^2-3*z+i=0", {{0, 1}}},
      {"z^4-4*i*z^3-6*z^2+4*i*z+1=0", {{0, 1}}},
      {"(z-i)/(z+1+i)^3=0", {{0, 1}}},
      {"z^(1/2)=-1", {}},
      {"z^(1/2)=0.01-i", {{-1, -0.02L}}},
      {"exp(19*z)=0", {}},
      {"z-z_=0.001", {}},
  };
  for (const auto& [text, solutions] : cases) {
    const std::vector<Pixel> marks = region_of({text}).zeros.at(0).isolated;
    std::size_t explained = 0;
    for (const Complex solution : solutions) {
      const auto count = std::ranges::count_if(
          marks, [&](Pixel mark) { return std::abs(point_of(mark) - solution) < PIXEL; });
      EXPECT_GT(count, 0) << text << ' ' << solution;
      explained += count;
    }
    // Marks near a solution are added up over the solutions; a larger total of marks means that
    // one lies where nothing is solved.
    EXPECT_EQ(marks.size(), explained) << text;
  }
}

TEST(ComplexProposition, UnusableTextsAreRefused) {
  // A missing side or a doubled sign makes it no proposition, whereas two separate relations as in
  // 0<x<1 are a syntax error.
  const std::pair<const char*, Fault> cases[] = {
      {"z1+z<2", Fault::Operation},  {"z+1", Fault::NoProposition},  {"=z", Fault::NoProposition},
      {"z<=", Fault::NoProposition}, {"z==1", Fault::NoProposition}, {"z<>1", Fault::NoProposition},
      {"0<x<1", Fault::Syntax},      {"z^=2", Fault::Syntax},        {"z=sin(x)", Fault::Syntax},
      {"z^0.5=1", Fault::Exponent}};
  for (const auto& [text, fault] : cases)
    EXPECT_EQ(translate_proposition(text).fault, fault) << text;
}

}  // namespace
}  // namespace orvalto::zeta
