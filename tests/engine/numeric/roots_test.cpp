#include "engine/numeric/roots.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/numeric/closed_forms.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/exact_number.h"
#include "engine/numeric/root_search.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/engine/numeric/numeric_cases.h"

namespace orvalto {
namespace {

using Numbers = std::vector<ComplexNumber>;
using Roots = std::vector<Root>;

// A root above the real axis stands for its conjugate too.
Polynomial with_roots(const Roots& roots) {
  Polynomial p{1};
  for (const auto& [z, multiplicity] : roots) {
    const Polynomial factor =
        z.imag() == 0 ? Polynomial{-z.real(), 1} : Polynomial{std::norm(z), -2 * z.real(), 1};
    for (int i = 0; i < multiplicity; ++i) p = polynomial_product(p, factor);
  }
  return p;
}

std::string text_of(const Roots& roots) {
  std::ostringstream text;
  text.precision(12);
  for (const Root& root : roots) text << root.value << '^' << root.multiplicity << ' ';
  return text.str();
}

// The tolerance is relative to each root.
testing::AssertionResult are_roots(Roots found, const Roots& chosen, Extended tolerance) {
  std::erase_if(found, [](const Root& root) { return root.value.imag() < 0; });
  const auto same = [&](const Root& a, const Root& b) {
    return a.multiplicity == b.multiplicity && a.is_complex() == b.is_complex() &&
           std::abs(a.value - b.value) <= tolerance * std::abs(a.value);
  };
  const auto is_found = [&](const Root& a) {
    return std::ranges::any_of(found, [&](const Root& b) { return same(a, b); });
  };
  if (found.size() == chosen.size() && std::ranges::all_of(chosen, is_found)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << text_of(chosen) << "came back as " << text_of(found);
}

testing::AssertionResult has_roots(const Polynomial& p, const Roots& chosen, Extended tolerance,
                                   Extended coefficient_error = 0) {
  return are_roots(distinct_roots(p, coefficient_error), chosen, tolerance);
}

// Different roots on a grid, a third of them complex and half of them repeated.
Roots random_roots(Dice& dice, int degree, int limit, Extended denominator) {
  Roots roots;
  while (degree > 0) {
    const int width = degree > 1 && dice.between(0, 2) == 0 ? 2 : 1;
    const Extended x = dice.between(-limit, limit) / denominator;
    const ComplexNumber z(x, width == 2 ? dice.between(1, limit) / denominator : 0);
    if (std::ranges::count(roots, z, &Root::value) > 0) continue;
    roots.push_back({z, std::min(dice.between(0, 1) ? 1 : dice.between(2, 5), degree / width)});
    degree -= width * roots.back().multiplicity;
  }
  return roots;
}

TEST(PolynomialRoots, RecoversHardCases) {
  const auto ladder = [](Extended step) {
    Roots roots;
    for (int k = 1; k <= 15; ++k) roots.push_back({k * step});
    return roots;
  };
  const Roots cases[] = {
      {{1}, {2}, {3}, {5}},
      {{0.01L}, {0.02L}, {0.03L}},
      {{5, 5}},
      {{{0, 1}, 3}},
      {{4, 2}, {-7, 3}, {{0, std::sqrt(2.0L)}}},
      ladder(1),
      ladder(0.5L),
      {{-3, 15}},
      {{0.1L, 15}},
      {{5, 5}, {6, 5}, {7, 5}},
      {{3.1L, 5}, {3.2L, 5}},
      {{1'000'000}, {1'000'001}},
      {{1}, {1.00002L}},
      {{1e-30L}, {2e-30L}, {1}, {-1e30L}, {{1e10L, 1e10L}}},
      {{2e24L}, {{0, 3.7e7L}}},
      {{0, 3}, {1e-9L, 2}},
  };
  for (const Roots& roots : cases) EXPECT_TRUE(has_roots(with_roots(roots), roots, 1e-12L));
}

TEST(PolynomialRoots, RecoversChosenRootsFromExactCoefficients) {
  Dice dice(1);
  for (int trial = 0; trial < 1500; ++trial) {
    const Roots roots = random_roots(dice, 1 + trial % 15, 9, 1 << trial % 4);
    ASSERT_TRUE(has_roots(with_roots(roots), roots, 1e-18L));
  }
}

TEST(PolynomialRoots, RecoversChosenRootsFromRoundedCoefficients) {
  Dice dice(2);
  for (int trial = 0; trial < 1500; ++trial) {
    const Roots roots = random_roots(dice, 1 + trial % 15, 50, 10);
    ASSERT_TRUE(has_roots(with_roots(roots), roots, 1e-6L));
  }
  for (int trial = 0; trial < 1500; ++trial) {
    const Roots roots = random_roots(dice, 1 + trial % 5, 15, 3);
    Polynomial p = with_roots(roots);
    for (Extended& coefficient : p) coefficient = Real6(coefficient);
    ASSERT_TRUE(has_roots(p, roots, 1e-6L));
  }
  // A fit of the power sums of the roots far from the two triple ones once gave a third triple
  // root in place of three simple ones.
  const Roots far_apart{{{2.4L, 3.4L}}, {{3, 0.9L}}, {0.4L, 3}, {-2.3L, 3}, {-2}, {4.9L}};
  EXPECT_TRUE(has_roots(with_roots(far_apart), far_apart, 1e-6L));
  // A stored parameter beside a typed number: the caller knows what its digits are worth.
  const Polynomial mixed{0.01L, -2 * Real6(0.1L), 1};
  EXPECT_TRUE(has_roots(mixed, {{0.1L, 2}}, 1e-9L, REAL6_ROUNDING));
  EXPECT_TRUE(has_roots(mixed, {{0.0999999325650636L}, {0.1000000674349819L}}, 1e-12L));
}

// Two to four roots 0.001 to 0.01 apart, one of them perhaps repeated, among others that are
// farther away; all in tenths or thousandths, so that every coefficient is rounded.
Roots random_cluster(Dice& dice, int degree) {
  Roots roots;
  Extended at = dice.between(-3000, 3000) / 1000.0L;
  const int size = dice.between(2, 4);
  for (int i = 0; i < size; ++i, at += dice.between(1, 10) / 1000.0L) {
    roots.push_back({at, i == 0 && dice.between(0, 3) == 0 ? dice.between(2, 3) : 1});
    degree -= roots.back().multiplicity;
  }
  while (degree > 0) {
    const ComplexNumber z(dice.between(-40, 40) / 10.0L,
                          degree > 1 ? dice.between(0, 20) / 10.0L : 0);
    const bool is_near = std::ranges::any_of(roots, [&](const Root& root) {
      return std::abs(root.value - z) < 0.2L || std::abs(root.value - std::conj(z)) < 0.2L;
    });
    if (is_near) continue;
    roots.push_back({z, std::min(dice.between(0, 2) ? 1 : 2, degree / (z.imag() == 0 ? 1 : 2))});
    degree -= roots.back().multiplicity * (z.imag() == 0 ? 1 : 2);
  }
  return roots;
}

// Where the coefficients, as they stand, have every root within 1e-4 of a chosen one, and as many
// as it counts, they resolve the cluster; elsewhere it is theirs to say what they show.
bool are_near_their_roots(const Polynomial& p, const Roots& chosen) {
  const std::optional<Roots> exact = search_roots(ExactPolynomial(p.begin(), p.end()));
  return exact && std::ranges::all_of(chosen, [&](const Root& root) {
           int count = 0;
           for (const Root& found : *exact) {
             if (std::abs(found.value - root.value) < 1e-4L) count += found.multiplicity;
           }
           return count == root.multiplicity;
         });
}

// But all that the root finder knows of coefficients like these, rounded to extended precision,
// is that they may be off by two units of the last place of the terms of the polynomial in which
// nothing cancels. Where the polynomial nowhere between two neighbours of the cluster rises above
// that, a polynomial within the noise has a double root between them, and joining them is no
// fault. (Coefficients known better go to exact_roots; see below.)
bool rises_above_noise(const Polynomial& p, const Roots& chosen) {
  const ExactPolynomial exact(p.begin(), p.end());
  const auto noise = [&](Extended x) {
    Extended size = 2 * 0x1p-64L * std::abs(p.back());
    for (const auto& [z, multiplicity] : chosen) {
      const Extended factor = (x + std::abs(z)) * (z.imag() == 0 ? 1 : x + std::abs(z));
      size *= std::pow(factor, multiplicity);
    }
    return size;
  };
  const auto rises_between = [&](Extended a, Extended b) {
    for (int k = 1; k < 64; ++k) {
      const Extended x = a + (b - a) * k / 64;
      if (std::abs(exact_value(exact, x)) > noise(std::abs(x))) return true;
    }
    return false;
  };
  std::vector<Extended> real;
  for (const Root& root : chosen) {
    if (!root.is_complex()) real.push_back(root.value.real());
  }
  std::ranges::sort(real);
  for (std::size_t i = 1; i < real.size(); ++i) {
    const bool are_neighbours = real[i] - real[i - 1] < 0.05L;
    if (are_neighbours && !rises_between(real[i - 1], real[i])) return false;
  }
  return true;
}

TEST(PolynomialRoots, KeepsCloseRootsApartAndMultipleRootsTogether) {
  // The roots of these coefficients, as they stand, lie within 1e-5 of the chosen ones.
  const Roots cases[] = {
      {{2.7L}, {2.702L}, {2.704L}, {2.706L}, {2.8L}, {2.6L}, {2.3L}},
      {{2.7L}, {2.702L}, {2.704L}, {2.706L}, {2.8L}, {2.6L}, {2.3L}, {1.3L}},
      {{1}, {1.0004L}},
      {{0.3L}, {0.3002L}},
      {{1}, {1.000001L}},
  };
  for (const Roots& roots : cases) EXPECT_TRUE(has_roots(with_roots(roots), roots, 1e-5L));

  Dice dice(5);
  int unresolved = 0;
  int within_noise = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    const Roots roots = random_cluster(dice, 5 + trial % 11);
    const Polynomial p = with_roots(roots);
    if (!are_near_their_roots(p, roots)) {
      ++unresolved;
    } else if (!rises_above_noise(p, roots)) {
      ++within_noise;
    } else {
      EXPECT_TRUE(has_roots(p, roots, 1e-4L)) << trial << " " << text_of(roots);
    }
  }
  // 88 and 1 of these 2000
  EXPECT_LT(unresolved + within_noise, 200);
}

// The polynomial whose roots are these numbers of ten-thousandths, times a power of 10000: its
// coefficients are integers, exact however many digits they take.
ExactPolynomial exact_with_roots(const Roots& roots) {
  constexpr Extended UNIT = 10'000;
  ExactPolynomial p{ExactNumber(1)};
  for (const auto& [z, multiplicity] : roots) {
    const Extended a = std::rint(z.real() * UNIT);
    const Extended b = std::rint(z.imag() * UNIT);
    const ExactPolynomial factor =
        b == 0 ? ExactPolynomial{ExactNumber(-a), ExactNumber(UNIT)}
               : ExactPolynomial{ExactNumber(a * a + b * b), ExactNumber(-2 * UNIT * a),
                                 ExactNumber(UNIT * UNIT)};
    for (int i = 0; i < multiplicity; ++i) {
      ExactPolynomial product(p.size() + factor.size() - 1);
      for (std::size_t j = 0; j < p.size(); ++j) {
        for (std::size_t k = 0; k < factor.size(); ++k) product[j + k].add_product(p[j], factor[k]);
      }
      p = product;
    }
  }
  return p;
}

// Coefficients known without error pin down every root, however close: a cluster is never
// joined, and a multiple root never split.
TEST(PolynomialRoots, ExactCoefficientsKeepClustersApartAndMultipleRootsWhole) {
  EXPECT_TRUE(are_roots(exact_roots(exact_with_roots({{1}, {1.0004L}})), {{1}, {1.0004L}}, 1e-15L));
  EXPECT_TRUE(are_roots(exact_roots(exact_with_roots({{0.1L, 2}})), {{0.1L, 2}}, 1e-15L));
  const Roots tight{{2.7L}, {2.701L}, {2.702L}, {2.703L}, {1.3L, 3}, {{2.1L, 0.001L}, 2}};
  EXPECT_TRUE(are_roots(exact_roots(exact_with_roots(tight)), tight, 1e-14L));
  Dice dice(6);
  for (int trial = 0; trial < 2000; ++trial) {
    const Roots roots = random_cluster(dice, 5 + trial % 11);
    ASSERT_TRUE(are_roots(exact_roots(exact_with_roots(roots)), roots, 1e-14L)) << trial;
  }
}

TEST(PolynomialRoots, MultiplyBackToRandomIntegerCoefficients) {
  Dice dice(3);
  for (int trial = 0; trial < 1500; ++trial) {
    const int limit = trial % 2 == 0 ? 2 : 1000;
    Polynomial p(2 + trial % 15);
    for (Extended& coefficient : p) coefficient = dice.between(-limit, limit);
    p.back() = dice.between(1, limit);

    Roots roots = distinct_roots(p);
    std::erase_if(roots, [](const Root& root) { return root.value.imag() < 0; });
    const Polynomial product = polynomial_product(with_roots(roots), {p.back()});
    ASSERT_LT(largest_difference(product, p), 1e-14L * limit) << text_of(roots);
  }
}

TEST(PolynomialRoots, ClosedFormsSolveTheirEquations) {
  Dice dice(4);
  for (int trial = 0; trial < 4000; ++trial) {
    const Roots chosen = random_roots(dice, 1 + trial % 4, 9, trial % 3 == 0 ? 100 : 1);
    const Numbers found = closed_form_roots(with_roots(chosen));
    for (const Root& root : chosen) {
      const auto is_near = [&](ComplexNumber z) { return std::abs(z - root.value) < 2e-3L; };
      ASSERT_EQ(std::ranges::count_if(found, is_near), root.multiplicity) << text_of(chosen);
    }
  }
}

TEST(PolynomialRoots, AreRoundedAndSortedWithConjugatesSideBySide) {
  const ComplexNumber near(-0.1L, 1);
  const ComplexNumber far(-0.1L, 2);
  EXPECT_EQ(polynomial_roots(with_roots({{far}, {3}, {near, 2}, {-0.1L}, {-4, 2}})),
            (Numbers{-4, -4, -0.1L, near, conj(near), near, conj(near), far, conj(far), 3}));

  EXPECT_EQ(polynomial_roots({-2, 0, 1, 0}), (Numbers{-1.41421L, 1.41421L}));
  EXPECT_EQ(polynomial_roots({0, 0, 0, -2, 0, 1}), (Numbers{-1.414L, 0, 0, 0, 1.414L}));
  EXPECT_EQ(polynomial_roots({-100'000, 3}), Numbers{100'000 / 3.0L});
}

TEST(PolynomialRoots, ConstantsHaveNoneAndInfinitiesFail) {
  EXPECT_TRUE(polynomial_roots({INFINITY, 1}).empty());
  EXPECT_TRUE(NumericFailureFlag);
  EXPECT_TRUE(polynomial_roots({4, 0}).empty());
  EXPECT_FALSE(NumericFailureFlag);
}

TEST(PolynomialRoots, EscapeBreaksOffTheSearchForRootsAndEigenvalues) {
  display().keys.push({RAW_ESCAPE});
  EXPECT_TRUE(polynomial_roots({1, 1, 0, 0, 0, 0, 1}).empty());
  EXPECT_TRUE(NumericFailureFlag);
  display().keys.push({RAW_ESCAPE});
  EXPECT_TRUE(eigen_solve({{1, 2}, {3, 4}}).eigenspaces.empty());
  EXPECT_TRUE(NumericFailureFlag);
}

}  // namespace
}  // namespace orvalto
