/*
 * Checks curve fitting against answers known beforehand: laws sampled without error, published
 * reference results, an exhaustive search and a second way of computing the fit. Tests of
 * nonlinear models put a problem into a ManyVarState, run a search on it and read the fitted
 * coefficients from state.unknowns. Statements, which are linear in their coefficients, go through
 * solve_normal_equations instead, and its LinearFit result tells whether unknowns may be read. The
 * random generators have fixed seeds, so the noise added to the points repeats from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "chapters/manyvar/least_squares.h"
#include "tests/chapters/manyvar/problems.h"

namespace orvalto::manyvar {
namespace {

// Compares by ratio, since coefficients in one fit can differ by many powers of ten: with 1e-5, an
// expected 5.5e-4 may be off by 5.5e-9 and an expected 239 by 0.0024. An expected value must
// therefore not be 0. The size is asserted first because the loop indexes both lists by the length
// of expected.
void expect_coefficients(const ManyVarState& state, const Vector& expected, Extended relative) {
  ASSERT_EQ(state.unknowns.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(state.unknowns[k] / expected[k], 1, relative) << "coefficient " << k;
  }
}

// A law together with the coefficients that a fit to its samples must return, in the order u, v,
// w. Sampling runs from x = 0 to last_x, both included. own_formula stays empty for the built-in
// models.
struct KnownLaw {
  Model model;
  Law law;
  Vector coefficients;
  Extended last_x;
  std::string_view own_formula = {};

  // With an empty own_formula, regression_problem compiles nothing and ignores the letters, so
  // "uvw" matters just for Model::Own.
  ManyVarState problem(int count) const {
    return regression_problem(model, sampled(law, 0, last_x, count), "uvw", own_formula);
  }
};

// The rows show which coefficient stands where: u+v*exp(w*x) for Mitscherlich, u*exp(v*exp(w*x))
// for Gompertz, u/(1+v*exp(w*x)) for Logistic. The signs belong to the coefficients, so
// 10-8*exp(-x/2) gives 10, -8, -0.5. The row with Model::Own must stay last, as the test of the
// gradient method picks it by position.
const KnownLaw KNOWN_LAWS[] = {
    {Model::Mitscherlich, [](auto x) { return 10 - 8 * std::exp(-x / 2); }, {10, -8, -0.5L}, 10},
    {Model::Mitscherlich, [](auto x) { return 2 + 3 * std::exp(0.3L * x); }, {2, 3, 0.3L}, 6},
    {Model::Gompertz,
     [](auto x) { return 200 * std::exp(-5 * std::exp(-x / 10)); },
     {200, -5, -0.1L},
     50},
    {Model::Logistic,
     [](auto x) { return 300 / (1 + 50 * std::exp(-x / 10)); },
     {300, 50, -0.1L},
     80},
    {Model::Own, [](auto x) { return 1 + 5 * x / (2 + x); }, {1, 5, 2}, 10, "u+v*x/(w+x)"},
};

TEST(ManyVarRegression, TheAutomaticStartRecoversExactAndNoisyLaws) {
  std::mt19937 random(1);
  for (const KnownLaw& known : KNOWN_LAWS) {
    for (const Measure measure : {Measure::Deviance, Measure::AbsoluteDifferences}) {
      // Built anew for each measure, because the noise added further down changes the points in
      // the state.
      ManyVarState state = known.problem(40);
      SCOPED_TRACE(current_caption(state));
      state.measure = measure;
      ASSERT_TRUE(minimise_automatically(state));
      expect_coefficients(state, known.coefficients, 1e-7L);

      // The spread is a thousandth of the last y, taken before the loop alters it. For the first
      // law, the last y is 10-8*exp(-5) = 9.946, so the spread is about 0.01.
      std::normal_distribution<double> noise(0, 0.001 * state.points.back().y);
      for (DataPoint& point : state.points) point.y += noise(random);
      ASSERT_TRUE(minimise_automatically(state));
      expect_coefficients(state, known.coefficients, 0.05L);
      const SearchPoint truth(known.coefficients.begin(), known.coefficients.end());
      // With noise, the coefficients of the law no longer give the minimum. A search that truly
      // ended at the lowest point must therefore lie below them, which is a sharper check than the
      // 5 percent allowed above.
      EXPECT_LT(objective_value(state, state.unknowns), objective_value(state, truth));
    }
  }
}

// The years stand far from x = 0, which makes the middle coefficient huge: growth(x) is
// exp(57.6)*exp(-0.03*x), so v of the logistic law is about 1e25. The test compares just the
// limit, 250, and the rate, -0.03, which this shift leaves alone.
TEST(ManyVarRegression, TheAutomaticStartCopesWithYears) {
  const auto growth = [](Extended year) { return std::exp(-0.03L * (year - 1920)); };
  const std::pair<Model, Law> laws[] = {
      {Model::Mitscherlich, [&](auto x) { return 250 - 4 * growth(x); }},
      {Model::Gompertz, [&](auto x) { return 250 * std::exp(-growth(x) / 10); }},
      {Model::Logistic, [&](auto x) { return 250 / (1 + growth(x)); }},
  };
  for (const auto& [model, law] : laws) {
    // Ten points from 1790 to 1970 are 20 years apart.
    ManyVarState state = regression_problem(model, sampled(law, 1790, 1970, 10));
    ASSERT_TRUE(minimise_automatically(state));
    EXPECT_NEAR(state.unknowns[0], 250, 1e-5) << current_caption(state);
    EXPECT_NEAR(state.unknowns[2], -0.03, 1e-8) << current_caption(state);
  }
}

// On its own: in a Minimisation the steps along the valley would make up for a wrong gradient.
TEST(ManyVarRegression, TheGradientMethodRecoversAnOwnModel) {
  const KnownLaw& known = KNOWN_LAWS[std::size(KNOWN_LAWS) - 1];
  for (const Extended noise : {0.0L, 0.01L}) {
    ManyVarState state = known.problem(20);
    // The disturbance alternates, minus at even and plus at odd indices, so it needs no random
    // numbers and nearly cancels along the curve. In the first pass it is 0 and the points stay
    // exact.
    for (std::size_t i = 0; i < state.points.size(); ++i)
      state.points[i].y += i % 2 ? noise : -noise;
    Trial best{{2, 2, 1}, objective_value(state, {2, 2, 1}).value()};
    // The work happens in step, which improves best in place; the body is empty on purpose. The
    // loop ends at whatever status is not Running and has no limit on the steps, so the
    // coefficients checked afterwards are what tells success from giving up.
    for (GradientSearch search(state); search.step(best) == SearchStatus::Running;) {
    }
    state.unknowns = best.point;
    expect_coefficients(state, known.coefficients, 1e-7L + 2 * noise);
  }
}

// The best line by absolute differences passes through two of the points, so all can be tried.
TEST(ManyVarRegression, AbsoluteDifferencesReachTheirTrueMinimum) {
  std::mt19937 random(2);
  // Cauchy noise throws some points far off the line, the case in which least absolute differences
  // and least squares part most clearly.
  std::cauchy_distribution<double> noise(0, 0.5);
  for (int round = 0; round < 60; ++round) {
    const DataPoints points = sampled([&](auto x) { return 3 + 2 * x + noise(random); }, 5, 15, 12);
    ManyVarState state = regression_problem(Model::Own, points, "uv", "u+v*x");
    state.measure = Measure::AbsoluteDifferences;
    // Merely a start above the sums that occur here, so that the first line tried replaces it.
    Extended least = 1e30L;
    for (const DataPoint& a : points) {
      for (const DataPoint& b : points) {
        // Takes each pair once and keeps the slope from dividing by zero for a point paired with
        // itself. Twelve different x leave 12*11/2 = 66 lines.
        if (a.x >= b.x) continue;
        const Extended slope = (b.y - a.y) / (b.x - a.x);
        least = std::min(least, objective_value(state, {a.y - slope * a.x, slope}).value());
      }
    }
    ASSERT_TRUE(minimise(state, {1, 1}));
    // Compares the sums and not the coefficients, since different lines may share the least sum of
    // absolute differences.
    EXPECT_NEAR(objective_value(state, state.unknowns).value(), least, 1e-6) << "round " << round;
  }
}

// Data, start values and results as recalled from NIST's Statistical Reference Datasets: Misra1a,
// Misra1b, DanWood, BoxBOD, Rat42, MGH09 and MGH10. A wrong digit in the data would show in the
// fit.
TEST(ManyVarRegression, ReferenceResultsAreReached) {
  using Numbers = std::vector<double>;
  const Numbers misra_x{77.6,  114.9, 141.1, 190.8, 239.9, 289.0, 332.8,
                        378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0};
  const Numbers misra_y{10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02,
                        44.82, 50.76, 55.05, 61.01, 66.40, 75.47, 81.78};
  // Start and expected values follow the letters u, v, w, z. The number of start values also
  // decides how many letters the formula may use as coefficients, so both lists need one entry per
  // coefficient.
  const struct {
    std::string_view formula;
    Numbers x;
    Numbers y;
    SearchPoint start;
    Vector expected;
  } cases[] = {
      {"u*(1-exp(-v*x))", misra_x, misra_y, {500, 1e-4L}, {238.94212918L, 5.5015643181e-4L}},
      {"u*(1-(1+v*x/2)^-2)", misra_x, misra_y, {500, 1e-4L}, {337.99746163L, 3.9039091287e-4L}},
      {"u*x^v",
       {1.309, 1.471, 1.490, 1.565, 1.611, 1.680},
       {2.138, 3.421, 3.597, 4.340, 4.882, 5.660},
       {1, 5},
       {0.76886226176L, 3.8604055871L}},
      {"u*(1-exp(-v*x))",
       {1, 2, 3, 5, 7, 10},
       {109, 149, 149, 191, 213, 224},
       {100, 0.75L},
       {213.80940889L, 0.54723748542L}},
      {"u/(1+exp(v-w*x))",
       {9, 14, 21, 28, 42, 57, 63, 70, 79},
       {8.93, 10.8, 18.59, 22.33, 39.35, 56.11, 61.73, 64.62, 67.08},
       {100, 1, 0.1L},
       {72.462237576L, 2.6180768402L, 0.067359200066L}},
      {"u*(x^2+x*v)/(x^2+x*w+z)",
       {4, 2, 1, 0.5, 0.25, 0.167, 0.125, 0.1, 0.0833, 0.0714, 0.0625},
       {0.1957, 0.1947, 0.1735, 0.16, 0.0844, 0.0627, 0.0456, 0.0342, 0.0323, 0.0235, 0.0246},
       {0.25L, 0.39L, 0.415L, 0.39L},
       {0.19280693458L, 0.19128232873L, 0.12305650693L, 0.13606233068L}},
      {"u*exp(v/(x+w))",
       {50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125},
       {34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744, 8261, 7030, 6005, 5147, 4427, 3820,
        3307, 2872},
       {0.02L, 4000, 250},
       {5.6096364710e-3L, 6181.3463463L, 345.22363462L}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    DataPoints points;
    // Pairs the lists by index up to the length of x, so y must be at least as long.
    for (std::size_t i = 0; i < c.x.size(); ++i) points.push_back({c.x[i], c.y[i]});
    const std::string_view letters = COEFFICIENT_LETTERS.substr(0, c.start.size());
    ManyVarState state = regression_problem(Model::Own, points, letters, c.formula);
    ASSERT_TRUE(minimise(state, c.start));
    expect_coefficients(state, c.expected, 1e-5L);
  }
}

// Osborne's two exponentials (MGH17) and Roszman's arctan with its pole (Roszman1), NIST's data
// and certified deviances, and MGH17's certified curve at its x. Random start values lead into
// valleys that go nowhere (two exponentials that grow without end while their difference turns
// into a line, or a pole that moves off with its height) and to worse fits with a pole between
// two points. The automatic start must end on its own at the lowest fit.
TEST(ManyVarRegression, TheAutomaticStartEndsAtTheLowestFit) {
  const Extended mgh17_y[] = {0.844, 0.908, 0.932, 0.936, 0.925, 0.908, 0.881, 0.850, 0.818,
                              0.784, 0.751, 0.718, 0.685, 0.658, 0.628, 0.603, 0.580, 0.558,
                              0.538, 0.522, 0.506, 0.490, 0.478, 0.467, 0.457, 0.448, 0.438,
                              0.431, 0.424, 0.420, 0.414, 0.411, 0.406};
  const DataPoints roszman1{
      {-4868.68, 0.252429}, {-4868.09, 0.252141}, {-4867.41, 0.251809}, {-3375.19, 0.297989},
      {-3373.14, 0.296257}, {-3372.03, 0.295319}, {-2473.74, 0.339603}, {-2472.35, 0.337731},
      {-2469.45, 0.333820}, {-1894.65, 0.389510}, {-1893.40, 0.386998}, {-1497.24, 0.438864},
      {-1495.85, 0.434887}, {-1493.41, 0.427893}, {-1208.68, 0.471568}, {-1206.18, 0.461699},
      {-1206.04, 0.461144}, {-997.92, 0.513532},  {-996.61, 0.506641},  {-996.31, 0.505062},
      {-834.94, 0.535648},  {-834.66, 0.533726},  {-710.03, 0.568064},  {-530.16, 0.612886},
      {-464.17, 0.624169}};
  // In the order of the letters "uvwzp", with the minus signs of the exponents in the formula. At
  // x = 0 the curve is 0.3754+1.9358-1.4647 = 0.8465, next to the measured 0.844.
  const SearchPoint mgh17_certified{0.37541005211L, 1.9358469127L, -1.4646871366L, 0.012867534640L,
                                    0.022122699662L};
  ManyVarState mgh17 = regression_problem(Model::Own, {}, "uvwzp", "u+v*exp(-x*z)+w*exp(-x*p)");
  // Copied while there are no points yet: both problems share the formula, and the loop then gives
  // one the measured y and the other the y of the certified curve.
  ManyVarState mgh17_curve = mgh17;
  for (int i = 0; i <= 32; ++i) {
    const Extended x = 10.0L * i;
    mgh17.points.push_back({x, mgh17_y[i]});
    mgh17_curve.points.push_back({x, regression_model_value(mgh17, mgh17_certified, x).value()});
  }
  struct Case {
    ManyVarState state;
    SearchPoint certified;
    Extended deviance;
  } cases[] = {
      {mgh17, mgh17_certified, 5.4648946975E-05L},
      {mgh17_curve, mgh17_certified, 0},
      {regression_problem(Model::Own, roszman1, "uvwz", "u-v*x-arctan(w/(x-z))/3.14159265"),
       {0.20196866396L, -6.1953516256E-06L, 1.2044556708E+03L, -1.8134269537E+02L},
       4.9484847331E-04L},
  };
  for (Case& data : cases) {
    // Tests the table before the search: a mistyped point or coefficient shows here and is not
    // mistaken for a bad fit. The small absolute term is needed for the curve without noise, whose
    // deviance of 0 would otherwise leave no tolerance for rounding.
    ASSERT_NEAR(objective_value(data.state, data.certified).value(), data.deviance,
                1e-6 * data.deviance + 1e-20)
        << data.state.function.text;
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(concat(data.state.function.text, ", run ", run));
      ASSERT_TRUE(fit_automatically(data.state));
      EXPECT_NEAR(objective_value(data.state, data.state.unknowns).value(), data.deviance,
                  1e-4 * data.deviance + 1e-18);
    }
  }
}

// minimise returns false when its search stops out of range, so a start where the model has no
// value must end the search, neither throwing nor running on.
TEST(ManyVarRegression, AStartWithoutAValueIsACalculationError) {
  ManyVarState state = regression_problem(Model::Logistic, {{0, 1}, {1, 2}, {2, 3}});
  EXPECT_FALSE(minimise(state, {1, -1, 1})) << "the divisor is 0 at x = 0";
  EXPECT_FALSE(minimise(state, {1, 1, 41})) << "the exponent is 82 at x = 2";
}

// Sets up left = c1*term1 + c2*term2 + ..., with the coefficients in the order of the terms. A
// text that does not compile makes compiled throw.
ManyVarState statement(const DataPoints& points, const std::vector<std::string>& terms,
                       std::string_view left = "y") {
  ManyVarState state = regression_problem(Model::Linear, points);
  state.statement.left = compiled(left);
  for (const std::string& term : terms) state.statement.terms.push_back(compiled(term));
  return state;
}

TEST(ManyVarStatement, BadlyConditionedLawsAreRecovered) {
  // Multiplied out, this is 1+x+x^2+x^3+x^4+x^5, hence six coefficients of 1. At x = 20 the
  // columns reach from 1 to 3.2 million.
  const auto powers = [](auto x) { return 1 + x * (1 + x * (1 + x * (1 + x * (1 + x)))); };
  // Equals x^2-4006*x+4012014, as 2003^2+5 = 4012014. Near x = 2000 these large terms cancel to
  // values between 5 and 54, so small errors in the coefficients would spoil the fit.
  const auto parabola = [](auto x) { return (x - 2003) * (x - 2003) + 5; };
  const struct {
    ManyVarState state;
    Vector coefficients;
  } cases[] = {
      {statement(sampled(powers, 0, 20, 21), {"1", "x", "x^2", "x^3", "x^4", "x^5"}), Vector(6, 1)},
      {statement(sampled(parabola, 2000, 2010, 11), {"1", "x", "x^2"}), {4012014, -4006, 1}},
      {statement(sampled([](auto x) { return 3 + 2e7L * x; }, 0, 1e-7L, 5), {"1", "x"}), {3, 2e7L}},
      {statement(sampled([](auto x) { return std::exp(2 - x); }, 0, 5, 6), {"1", "x"}, "ln(y)"),
       {2, -1}},
  };
  // Copies each case, because the table is const and solving writes the unknowns into the state.
  for (auto [state, coefficients] : cases) {
    ASSERT_EQ(solve_normal_equations(state), LinearFit::Solved);
    expect_coefficients(state, coefficients, 1e-9L);
    EXPECT_NEAR(objective_value(state, state.unknowns).value(), 0, 1e-9);
  }
}

// Least squares by orthogonal columns (modified Gram-Schmidt): the fitted values, without the
// normal equations.
Vector fitted_by_projection(std::vector<Vector> columns, const Vector& target) {
  Vector fitted(target.size());
  // Works on its own copy of the columns and turns them one by one into unit vectors at right
  // angles to each other. They must be independent: a column that is a mix of earlier ones would
  // shrink to about zero and then be divided by its length.
  for (std::size_t k = 0; k < columns.size(); ++k) {
    Vector& q = columns[k];
    for (std::size_t j = 0; j < k; ++j) {
      // Taken from q as already reduced by the earlier columns, not from the original column; this
      // is what keeps rounding errors small when columns are nearly parallel.
      const Extended share = dot(q, columns[j]);
      for (std::size_t i = 0; i < q.size(); ++i) q[i] -= share * columns[j][i];
    }
    const Extended length = length_of(q);
    for (Extended& entry : q) entry /= length;
    // As the finished columns are orthogonal, the shares of the target simply add up to the fitted
    // values.
    const Extended share = dot(q, target);
    for (std::size_t i = 0; i < q.size(); ++i) fitted[i] += share * q[i];
  }
  return fitted;
}

TEST(ManyVarStatement, NoisyFitsAgreeWithAnOrthogonalProjection) {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> offset(-3000, 3000);
  std::normal_distribution<double> noise(0, 2);
  for (int round = 0; round < 30; ++round) {
    // Over 60 units that may lie thousands away from 0, the columns 1, x and x^2 are almost
    // dependent, which strains the normal equations.
    const Extended first = offset(random);
    DataPoints points =
        sampled([](auto x) { return 7 - x / 3 + 4 * std::sin(x); }, first, first + 60, 40 + round);
    for (DataPoint& point : points) point.y += noise(random);
    ManyVarState state = statement(points, {"1", "x", "x^2", "sin(x)"});
    ASSERT_EQ(solve_normal_equations(state), LinearFit::Solved);

    std::vector<Vector> columns(4);
    Vector target;
    for (const DataPoint& point : points) {
      const Extended x = point.x;
      // The entries must keep the order of the terms in the statement, because the coefficients
      // are later multiplied with these columns.
      for (std::size_t k = 0; const Extended entry : {1.0L, x, x * x, std::sin(x)}) {
        columns[k++].push_back(entry);
      }
      target.push_back(point.y);
    }
    const Vector fitted = fitted_by_projection(columns, target);
    const Vector coefficients(state.unknowns.begin(), state.unknowns.end());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector row{columns[0][i], columns[1][i], columns[2][i], columns[3][i]};
      // Fitted values are compared, not coefficients: with nearly dependent columns the latter can
      // differ noticeably while the curves agree. The tolerance grows with the length of the whole
      // target.
      EXPECT_NEAR(dot(row, coefficients), fitted[i], 1e-10 * length_of(target))
          << "round " << round;
    }
    // The sine is the one term that the others cannot imitate, so its coefficient stays near the 4
    // of the law despite the noise.
    EXPECT_NEAR(state.unknowns[3], 4, 2) << "round " << round;
  }
}

TEST(ManyVarStatement, UnsuitableOnesAreRefused) {
  // Here x starts at 0, where ln(x) has no value, and y starts at -4, where ln(y) has none. Among
  // the dependent terms, cos(x)*cos(x) is half of 1 plus half of cos(2*x), a relation that
  // rounding blurs.
  const DataPoints points = sampled([](auto x) { return x * x - 4; }, 0, 149, 150);
  const std::pair<ManyVarState, LinearFit> cases[] = {
      {statement(points, {"1", "x", "x/3+1"}), LinearFit::Collinear},
      {statement(points, {"x", "2*x", "3*x", "1"}), LinearFit::Collinear},
      {statement(points, {"1", "cos(2*x)", "cos(x)*cos(x)"}), LinearFit::Collinear},
      {statement(points, {"0"}), LinearFit::Collinear},
      {statement(points, {"1", "ln(x)"}), LinearFit::OutOfRange},
      {statement(points, {"1", "x"}, "ln(y)"), LinearFit::OutOfRange},
  };
  for (auto [state, fit] : cases) {
    EXPECT_EQ(solve_normal_equations(state), fit) << state.statement.terms.back();
  }
}

}  // namespace
}  // namespace orvalto::manyvar
