#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "chapters/manyvar/descent.h"
#include "tests/chapters/manyvar/nist_reference.h"
#include "tests/chapters/manyvar/problems.h"

namespace orvalto::manyvar {
namespace {

// Our letters for b1, b2, ... are u, v, w, z, p, q, s.
const std::pair<std::string_view, std::string_view> MODELS[] = {
    {"Misra1a", "u*(1-exp(-v*x))"},
    {"Misra1b", "u*(1-(1+v*x/2)^-2)"},
    {"Chwirut2", "exp(-u*x)/(v+w*x)"},
    {"DanWood", "u*x^v"},
    {"Lanczos3", "u*exp(-v*x)+w*exp(-z*x)+p*exp(-q*x)"},
    {"BoxBOD", "u*(1-exp(-v*x))"},
    {"Rat42", "u/(1+exp(v-w*x))"},
    {"Eckerle4", "u/v*exp(-0.5*((x-w)/v)^2)"},
    {"MGH10", "u*exp(v/(x+w))"},
    {"Thurber", "(u+v*x+w*x^2+z*x^3)/(1+p*x+q*x^2+s*x^3)"},
    {"MGH17", "u+v*exp(-z*x)+w*exp(-p*x)"},
    {"Kirby2", "(u+v*x+w*x^2)/(1+z*x+p*x^2)"},
    {"Bennett5", "u*(v+x)^(-1/w)"},
};

// Relative error in decimal digits; a perfect match counts as 12.
Extended digits_of(Extended value, Extended exact) {
  const Extended error = std::abs(value - exact) / std::abs(exact);
  return error == 0 ? 12 : -std::log10(error);
}

constexpr Extended WANTED_DIGITS = 4;
// Each search sees other random numbers, as searches in several runs of the program would.
constexpr int RUNS = 3;

class NistReference : public testing::TestWithParam<std::pair<std::string_view, std::string_view>> {
};

void expect_certified_values(const Reference& reference, const ManyVarState& state) {
  const Extended deviance = objective_value(state, state.unknowns).value();
  EXPECT_GE(digits_of(deviance, reference.deviance), WANTED_DIGITS)
      << "DEV " << deviance << " for " << reference.deviance;
  for (std::size_t k = 0; k < reference.coefficients.size(); ++k) {
    EXPECT_GE(digits_of(state.unknowns[k], reference.coefficients[k]), WANTED_DIGITS)
        << state.function.letters[k] << " = " << Extended(state.unknowns[k]) << " for "
        << reference.coefficients[k];
  }
}

TEST_P(NistReference, EveryFitFromBothStartsReachesTheCertifiedValues) {
  const Reference reference = read_reference(std::string(GetParam().first), GetParam().second);
  ASSERT_FALSE(reference.points.empty());
  const std::string_view letters = COEFFICIENT_LETTERS.substr(0, reference.coefficients.size());
  for (std::size_t start = 0; start < reference.starts.size(); ++start) {
    for (int run = 0; run < RUNS; ++run) {
      ManyVarState state =
          regression_problem(Model::Own, reference.points, letters, reference.formula);
      SCOPED_TRACE(concat(reference.name, " from start ", start + 1, ", run ", run + 1));
      ASSERT_TRUE(minimise(state, reference.starts[start]));
      expect_certified_values(reference, state);
    }
  }
}

enum class Outcome { Fit, Refused, StillRunning };

// A search that a user would break off with M after so many iterations.
constexpr int PATIENCE = 20'000;

Outcome search_from(ManyVarState& state, const SearchPoint& start) {
  state.unknowns = start;
  Minimisation search(state);
  while (search.running() && search.iterations() < PATIENCE) search.step();
  state.unknowns = search.point();
  if (search.running()) return Outcome::StillRunning;
  return search.out_of_range() ? Outcome::Refused : Outcome::Fit;
}

// The same models at the same x, but with other coefficients and points that lie on the curve, so
// that the minimum is known: the fit passes through all the points. From both of NIST's starts a
// search may say that it cannot reach it, or go on creeping towards a limit, as a Gaussian that
// narrows onto one point does; but a fit that it shows must be that minimum.
// The x of the reference, and the model's y at them for these coefficients.
DataPoints points_on_curve(const Reference& reference, const SearchPoint& coefficients) {
  const std::string_view letters = COEFFICIENT_LETTERS.substr(0, coefficients.size());
  const Function model = typed_function(letters, reference.formula);
  DataPoints points = reference.points;
  for (DataPoint& point : points) {
    set_variables(letters, coefficients);
    point.y = value_at(model.compiled, 'X', point.x).value();
  }
  return points;
}

void expect_through_points(const ManyVarState& state) {
  const auto size = [](const DataPoint& point) { return std::abs(Extended(point.y)); };
  const Extended largest = size(std::ranges::max(state.points, {}, size));
  for (const DataPoint& point : state.points) {
    EXPECT_NEAR(regression_model_value(state, state.unknowns, point.x).value(), point.y,
                1e-6 * largest);
  }
}

TEST_P(NistReference, FitsThroughPointsOnOtherCurvesOfTheModel) {
  const Reference reference = read_reference(std::string(GetParam().first), GetParam().second);
  const std::string_view letters = COEFFICIENT_LETTERS.substr(0, reference.coefficients.size());
  std::mt19937 random(7);
  std::uniform_real_distribution<double> factor(-0.1, 0.1);
  int fits = 0;
  for (int round = 0; round < 4; ++round) {
    SearchPoint coefficients;
    for (const Extended c : reference.coefficients) {
      coefficients.push_back(c * std::exp(factor(random)));
    }
    const DataPoints points = points_on_curve(reference, coefficients);
    for (const SearchPoint& start : reference.starts) {
      ManyVarState state = regression_problem(Model::Own, points, letters, reference.formula);
      SCOPED_TRACE(concat(reference.name, " round ", round));
      if (search_from(state, start) != Outcome::Fit) continue;
      ++fits;
      expect_through_points(state);
    }
  }
  RecordProperty("fits", fits);
  EXPECT_GE(fits, 4) << "of 8";
}

// As the dialog runs it: restarts after a search that cannot go on, and the lowest of several fits.
TEST_P(NistReference, TheAutomaticStartFindsTheCertifiedFit) {
  const Reference reference = read_reference(std::string(GetParam().first), GetParam().second);
  const std::string_view letters = COEFFICIENT_LETTERS.substr(0, reference.coefficients.size());
  for (int run = 0; run < 2; ++run) {
    ManyVarState state =
        regression_problem(Model::Own, reference.points, letters, reference.formula);
    ASSERT_TRUE(fit_automatically(state)) << "run " << run;
    EXPECT_GE(digits_of(objective_value(state, state.unknowns).value(), reference.deviance),
              WANTED_DIGITS)
        << "run " << run;
  }
}

// A second peak far off the points that grows while it moves away, to the end of the numbers:
// the deviance falls along that valley, and it has no minimum. The one of the minimum is from an
// independent fit in 30 digits.
TEST(NistPeaks, AFitIsFinalOnlyAtAMinimum) {
  Reference reference =
      read_reference("Gauss2", "u*exp(-v*x)+w*exp(-(x-z)^2/p^2)+q*exp(-(x-s)^2/t^2)");
  reference.points.resize(MAX_POINTS);
  const ManyVarState state =
      regression_problem(Model::Own, reference.points, COEFFICIENT_LETTERS, reference.formula);
  EXPECT_FALSE(is_stationary(state, {0.4636L, -0.0341491L, 5.44485e+08L, -2683.46L, 681.122L,
                                     87.4585L, 105.029L, 21.236L}));
  EXPECT_TRUE(is_stationary(state, {98.95436859L, 0.01095869493L, 71.46045463L, 153.4003214L,
                                    20.14514135L, 101.7026998L, 106.907352L, 23.41944629L}));
}

// NIST's Gauss2, two Gaussian peaks over an exponential, as the chapter takes it: the first 150 of
// its 250 points, for which the certified values do not hold. Random start values lead to many
// worse fits, and into valleys where the second peak runs off the points. The lowest fit, which
// NIST's starts lead to as well, was computed apart in 30 digits (it ends with a gradient below
// 1e-12).
TEST(NistPeaks, TheAutomaticStartFindsTheLowestFitOfEightCoefficientsOrWarns) {
  Reference reference =
      read_reference("Gauss2", "u*exp(-v*x)+w*exp(-(x-z)^2/p^2)+q*exp(-(x-s)^2/t^2)");
  reference.points.resize(MAX_POINTS);
  for (int run = 0; run < 2; ++run) {
    ManyVarState state =
        regression_problem(Model::Own, reference.points, COEFFICIENT_LETTERS, reference.formula);
    if (!fit_automatically(state)) continue;
    EXPECT_GE(digits_of(objective_value(state, state.unknowns).value(), 752.721319899773L), 9)
        << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Datasets, NistReference, testing::ValuesIn(MODELS),
                         [](const auto& data_set) { return std::string(data_set.param.first); });

}  // namespace
}  // namespace orvalto::manyvar
