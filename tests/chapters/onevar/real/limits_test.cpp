#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "chapters/onevar/real/exponential.h"
#include "chapters/onevar/real/values.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

constexpr Extended E = std::numbers::e_v<Extended>;
constexpr Extended UP = INFINITE_LIMIT;
constexpr Extended DOWN = -INFINITE_LIMIT;
constexpr std::nullopt_t NONE = std::nullopt;

// Limits are shown with two or three decimals.
void expect_limit(Value found, Value expected) {
  ASSERT_EQ(found.has_value(), expected.has_value()) << found.value_or(0);
  if (found) {
    EXPECT_NEAR(*found, *expected, 0.0051 + 1e-9 * std::abs(*expected));
  }
}

// A unit in the last digit that format_number shows of a value.
Extended last_shown_unit(Extended value) {
  const std::string text = format_number(value);
  const std::size_t e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return std::pow(10.0L, exponent - decimals);
}

// From here on limits are shown with all the digits that hold, and only with those: the truth
// lies within a unit of the last of them.
constexpr Extended LEAST_UNROUNDED = 200000;

void expect_right_to_the_last_digit(Extended found, Extended expected) {
  EXPECT_LE(std::abs(found - expected), last_shown_unit(found))
      << format_number(found) << " for " << expected;
}

// A function, a point, and its one-sided limits there: nothing where there is none.
struct PointCase {
  const char* y;
  Extended point;
  Value left, right;
};

TEST(RealLimits, AtAPoint) {
  const PointCase cases[] = {
      {"sin(x)/x", 0, 1, 1},
      {"(1-cos(x))/x^2", 0, 0.5, 0.5},
      {"(x-sin(x))/x^3", 0, 1 / 6.0, 1 / 6.0},
      {"(exp(x)-1-x)/x^2", 0, 0.5, 0.5},
      {"(tan(x)-sin(x))/x^3", 0, 0.5, 0.5},
      {"(cos(x)-1+x^2/2)/x^4", 0, 1 / 24.0, 1 / 24.0},
      // Undefined nearer than about 1E-3, where the evaluator refuses 0/0: far from the limit.
      {"(1-cos(1000*x))/x^2", 0, 5e5, 5e5},
      {"(1-cos(100*x))/x^2", 0, 5e3, 5e3},
      {"1/x-1/sin(x)", 0, 0, 0},
      {"1/x^2-1/(sin(x))^2", 0, -1 / 3.0, -1 / 3.0},
      {"(1+x)^(1/x)", 0, E, E},
      {"(cos(x))^(1/x^2)", 0, 1 / std::sqrt(E), 1 / std::sqrt(E)},
      {"(x^2-1)/(x-1)", 1, 2, 2},
      {"(x^3-1000)/(x-10)", 10, 300, 300},
      {"(sqrt(x)-2)/(x-4)", 4, 0.25, 0.25},
      {"ln(x)/(x-1)", 1, 1, 1},
      {"x/(x-1)-1/ln(x)", 1, 0.5, 0.5},
      {"sin(x)/(x-π)", PI, -1, -1},
      {"(x-π/2)*tan(x)", PI / 2, -1, -1},
      {"x*sin(1/x)", 0, 0, 0},
      {"abs(x)/x", 0, -1, 1},
      {"0.01*abs(x)/x", 0, -0.01, 0.01},
      {"(-0.01)*sin(x)/abs(x)", 0, 0.01, -0.01},
      {"arctan(1/x)", 0, -PI / 2, PI / 2},
      {"arcsin(x)", 1, PI / 2, NONE},
      {"x*ln(x)", 0, NONE, 0},
      {"x^x", 0, NONE, 1},
      {"x^0.1", 0, NONE, 0},
      {"1/x", 0, DOWN, UP},
      {"1/x^2", 0, UP, UP},
      {"1/sqrt(x)", 0, NONE, UP},
      {"ln(x)", 0, NONE, DOWN},
      {"exp(1/x)", 0, 0, UP},
      {"tan(x)", PI / 2, UP, DOWN},
      {"1/cos(x)", PI / 2, UP, DOWN},
      {"ln(x)/(x-2)", 2, DOWN, UP},
      {"1/(x-10000)", 10000, DOWN, UP},
      {"sin(1/x)", 0, NONE, NONE},
      {"10+sin(1/x)", 0, NONE, NONE},
      {"sin(1/x)/x", 0, NONE, NONE},
      {"cos(1/x)/x^2", 0, NONE, NONE},
      {"tan(1/x)", 0, NONE, NONE},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.y);
    const PointValues values = values_at(typed_function(c.y), Real6(c.point));
    EXPECT_TRUE(values.y.is_limit);
    expect_limit(values.y.left, c.left);
    expect_limit(values.y.right, c.right);
    EXPECT_EQ(values.sides_agree, c.left && c.left == c.right);
  }
}

TEST(RealLimits, AtInfinity) {
  struct Case {
    const char* y;
    Value at_minus, at_plus;
  };
  const Case cases[] = {
      {"1/x", 0, 0},
      {"5", 5, 5},
      {"(2*x^2+1)/(3*x^2-x)", 2 / 3.0, 2 / 3.0},
      {"(x^3+1)/(2*x^3-x^2)", 0.5, 0.5},
      {"x/sqrt(x^2+1)", -1, 1},
      {"sqrt(x^2+x)-x", UP, 0.5},
      {"sqrt(x+1)-sqrt(x)", NONE, 0},
      {"(1+1/x)^x", E, E},
      {"(1-2/x)^x", 1 / (E * E), 1 / (E * E)},
      {"x*sin(1/x)", 1, 1},
      {"x^2*(1-cos(1/x))", 0.5, 0.5},
      {"x*(exp(1/x)-1)", 1, 1},
      {"x^(1/x)", NONE, 1},
      {"sin(x)/x", 0, 0},
      {"(x+sin(x))/x", 1, 1},
      {"arctan(x)", -PI / 2, PI / 2},
      {"x*(π/2-arctan(x))", DOWN, 1},
      {"tanh(x)", -1, 1},
      {"exp(x)/(1+exp(x))", 0, 1},
      {"x^2*exp(-x)", UP, 0},
      {"exp(-x^2)", 0, 0},
      {"ln(x)/x", NONE, 0},
      {"1/ln(x)", NONE, 0},
      {"ln(2*x+3)-ln(x)", NONE, std::log(2.0)},
      {"ln(x^2)/ln(x)", NONE, 2},
      {"x", DOWN, UP},
      {"x^2", UP, UP},
      {"x-x^3", UP, DOWN},
      {"x^2/(x+1)", DOWN, UP},
      {"exp(x)", 0, UP},
      {"ln(x)", NONE, UP},
      {"ln(ln(x))", NONE, UP},
      {"sqrt(x)", NONE, UP},
      {"x^x", NONE, UP},
      {"x+sin(x)", DOWN, UP},
      {"sin(x)", NONE, NONE},
      {"tan(x)", NONE, NONE},
      {"sgn(sin(x))", NONE, NONE},
      {"10+cos(x)", NONE, NONE},
      {"x*sin(x)", NONE, NONE},
      {"x^2*cos(x)", NONE, NONE},
      // Turns far beyond the reach of x itself, seen in x = e^v.
      {"x/(ln(x))^12", NONE, UP},
      {"(ln(x))^8/x^0.05", NONE, 0},
      {"(ln(abs(x)))^8/abs(x)^0.05", 0, 0},
      {"1/ln(-x)", 0, NONE},
      {"(1+1/ln(-x))^ln(-x)", E, NONE},
      {"x*sin(ln(x))", NONE, NONE},
      {"1+0.1*cos(2*π*ln(x)/ln(2))", NONE, NONE},
      // x^2 overflows by far before the exponential brings it down.
      {"3*x^2*exp(-0.1*x^0.1)", NONE, 0},
      // Jumps that only the last digits of the argument decide far out.
      {"ent(2-1/x)", 2, 1},
      {"sgn(x-1E30)", -1, 1},
      {"x*bo(x<1E30)", DOWN, 0},
      // Values that climb from 1E-2747 to 1: their curvature grows with them, and is no noise.
      {"exp(-10000/x)", 1, 1},
      {"1/(1+exp(1E4/sqrt(x)))", NONE, 0.5},
      // Beyond the far range: an argument of exp that grows without end, and one that settles at
      // 20000, whose e^20000/x comes down only beyond every sample.
      {"-1000*exp(x)*exp(2*x)", 0, DOWN},
      {"x^(x^2)", NONE, UP},
      {"exp(20000*x^2/(x^2+1000))/x", NONE, NONE},
      // What a rounding leaves out is kept far out: ln(1+1E-3/x) still holds its 1E-3/x.
      {"(1+0.001/x)^x-0.0001*(x^0.1/(ln(x))^2)", NONE, DOWN},
      {"(x^0.25/ln(x))/((1+1000/x)^x)", NONE, UP},
      // The sine of a small angle is as good as the angle: the samples reach the turn of the
      // exponential.
      {"x*sin(1000/x)-10000*exp(-10000/x^0.25)", NONE, -9000},
      // e^1000 times a factor that comes down beyond every sample.
      {"((ln(x))^3/x^0.1)*((1+1000/x)^x)", NONE, NONE},
      {"((1+1000/x)^x)/(x^0.01/(ln(x))^4)", NONE, NONE},
      // A wave below the shown digits that does not die down; one bump is no wave.
      {"5E-7*sin(x)", NONE, NONE},
      {"exp(-0.0001/x^0.01)*exp(0.001/x^0.5)", NONE, 1},
      // A term too small to be seen that gains on the other at every sample.
      {"sqrt(x^2+0.0001*x)-x+0.01*exp(-1000/x^0.01)", NONE, NONE},
      // Samples that end where a factor passes even the far range: e^x grows on, (1+1E6/x)^x
      // settles near e^1E6, and x^2 gains on it beyond every sample.
      {"x^2/exp(x)", NONE, 0},
      {"exp(x)/exp(x+1)", 1 / E, 1 / E},
      {"(x^2/ln(x))/((1+1000000/x)^x)", NONE, NONE},
      // A root keeps the digits of a small difference: the samples reach past x = e^40, where
      // 1E-4*x^0.1/(ln(x))^4 turns, and see it gain on the 5 at every sample.
      {"sqrt(x^2+10*x)-x+0.0001*(x^0.1/(ln(x))^4)", NONE, NONE},
      {"sqrt(x)*(sqrt(x+1)-sqrt(x))", NONE, 0.5},
      // A smaller term that closes in on the larger one at a fading pace never overtakes it.
      {"(π/2-arctan(x))*exp(x)", 0, UP},
      {"exp(x+1/x)-exp(x)", 0, UP},
      // An exponential below the far range, whose 0 hides that it climbs back to 1.
      {"(sqrt(x^2+10*x)-x)*exp(-1000000/x^0.1)", NONE, NONE},
      // Values beyond the number domain that settle there, at e^1000 and 1E6*e^100, have no
      // limit that could be shown, nor grow without bound.
      {"(1+1000/x)^x", NONE, NONE},
      {"exp(-0.0001/x^3)+1000000*(1+100/x)^x", NONE, NONE},
      // A wave far beyond the rounding errors is no noise: it dies down beyond 1E6.
      {"x*sin(1E6/x)-10*(sqrt(x^2+1000*x)-x)", DOWN, 995000},
      // Beyond the number domain from the first sample on.
      {"exp(100*x)", 0, UP},
      {"exp(100*x)-exp(101*x)", 0, DOWN},
      // So slow an approach follows no series in 1/x.
      {"(sqrt(x^2+0.01*x)-x)/arctan(x^0.01)", NONE, 0.005 / (PI / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const RealFunctionState state = typed_function(c.y);
    expect_limit(values_at(state, -INFINITE_POINT).y.left, c.at_minus);
    expect_limit(values_at(state, INFINITE_POINT).y.left, c.at_plus);
  }
}

TEST(RealLimits, ASlowFunctionGivesNoLimitRatherThanAWrongOne) {
  EXPECT_EQ(values_at(typed_function("1/ln(x)"), 0).y.right.value_or(0), 0);
  EXPECT_LT(values_at(typed_function("ln(x)/100"), 0).y.right.value_or(DOWN), -1e36);
  EXPECT_GT(values_at(typed_function("2^x/x^10"), INFINITE_POINT).y.left.value_or(UP), 1e36);
  // Steps that do not shrink creep on: the first is 1E-6*ln(x) and less, the second below 1E-28
  // where its digits run out, both on their way to infinity.
  for (const char* y :
       {"(0.01*ln(x)*x*sin(1E6/x)+0.1/x)/(1E4*x*sin(1E6/x)+1/x)", "(x/(ln(x))^2)/((1+100/x)^x)"}) {
    const Value creeping = values_at(typed_function(y), INFINITE_POINT).y.left;
    EXPECT_TRUE(!creeping || *creeping > 1e36) << y << ": " << *creeping;
  }
  // Over a few steps a logarithm passes for a small power of the distance, or, beside 0, where
  // the nearest samples lie as close as 1E-15, for a growth that hardly slackens.
  const std::tuple<const char*, Extended, Extended> slow[] = {{"1+1/ln(abs(x-1))", 1, 1},
                                                              {"100+5/ln(abs(x-1))", 1, 100},
                                                              {"10+1/ln(abs(x))", 0, 10},
                                                              {"1E6+5/ln(abs(x))", 0, 1e6},
                                                              {"7E8+100/ln(abs(x))", 0, 7e8}};
  for (const auto& [y, point, limit] : slow) {
    const PointValues values = values_at(typed_function(y), point);
    for (const Value side : {values.y.left, values.y.right}) {
      EXPECT_TRUE(!side || std::abs(*side - limit) < 0.0051L) << y << ": " << *side;
    }
  }
}

TEST(RealLimits, AQuotientOfQuadraticsTendsToThatOfTheLeadingCoefficients) {
  std::mt19937 random(1);
  const auto digit = [&] { return static_cast<int>(random() % 9 + 1); };
  for (int i = 0; i < 50; ++i) {
    const int above = digit();
    const int below = digit();
    const std::string y = concat('(', above, "*x^2-", digit(), "*x+", digit(), ")/(", below,
                                 "*x^2+", digit(), "*x-", digit(), ')');
    SCOPED_TRACE(y);
    const Extended end = i % 2 == 0 ? INFINITE_POINT : -INFINITE_POINT;
    expect_limit(values_at(typed_function(y), end).y.left, 1.0L * above / below);
  }
}

// Tallies the answers of a property test against the expected limits; "??" is allowed, but rarely.
class LimitTally {
 public:
  explicit LimitTally(const char* name) : name_(name) {}
  ~LimitTally() {
    std::cout << name_ << ": " << cases_ << " limits, " << refused_ << " answered ??\n";
    EXPECT_LE(refused_, cases_ / 20) << name_;
  }

  // Nothing expected means that there is no limit.
  void check(const std::string& y, Value found, Value expected) {
    ++cases_;
    if (!found) {
      if (expected) ++refused_;
      return;
    }
    ASSERT_TRUE(expected) << y << " has no limit, but shows " << *found;
    if (std::abs(*expected) > 1e36) {
      EXPECT_TRUE(*found * *expected > 0 && std::abs(*found) > 1.9e36)
          << y << " shows " << *found << " for " << *expected;
    } else if (std::abs(*expected) >= LEAST_UNROUNDED) {
      expect_right_to_the_last_digit(*found, *expected);
      // Beyond what a Real6 holds to five decimals the units are the last digit shown.
      EXPECT_NEAR(*found, *expected, 0.51 + 1e-9 * std::abs(*expected)) << y;
    } else {
      EXPECT_NEAR(*found, *expected, 0.0051 + 1e-9 * std::abs(*expected)) << y;
    }
  }

 private:
  const char* name_;
  int cases_ = 0;
  int refused_ = 0;
};

// p(x)/q(x) tends to the quotient of the leading coefficients, to 0, or to infinity with the sign
// of that quotient and of x^(deg p - deg q). The coefficients are integers up to 1000, or every
// other polynomial spreads them over 1E-6 to 1E12, so that the terms cancel far out.
TEST(RealLimits, RandomRationalFunctionsAtInfinity) {
  std::mt19937 random(18);
  std::uniform_int_distribution<int> coefficient(-1000, 1000);
  std::uniform_int_distribution<int> scale(-6, 9);
  std::uniform_int_distribution<int> degree(0, 8);
  bool spread = false;
  const auto polynomial = [&](int n) {
    spread = !spread;
    std::vector<Extended> c(n + 1);
    std::vector<std::string> texts(n + 1);
    for (int k = 0; k <= n; ++k) {
      const int digits = coefficient(random);
      const int exponent = spread ? scale(random) : 0;
      texts[k] = exponent == 0 ? concat(std::abs(digits)) : concat(std::abs(digits), 'E', exponent);
      c[k] = digits * std::pow(10.0L, exponent);
    }
    if (c[n] == 0) c[n] = 1, texts[n] = "1";
    std::string text;
    for (int k = n; k >= 0; --k) {
      if (c[k] != 0) text += concat(c[k] < 0 ? "-" : "+", texts[k], k > 0 ? "*x" : "");
      if (c[k] != 0 && k > 1) text += concat('^', k);
    }
    return std::pair{text.empty() ? std::string("0") : text, c};
  };
  LimitTally tally("rational functions");
  for (int i = 0; i < 200; ++i) {
    const auto [above, a] = polynomial(degree(random));
    const auto [below, b] = polynomial(degree(random));
    const std::string y = concat('(', above, ")/(", below, ')');
    const RealFunctionState state = typed_function(y);
    const int excess = static_cast<int>(a.size()) - static_cast<int>(b.size());
    for (const int end : {1, -1}) {
      const Extended leading = a.back() / b.back();
      Value expected = excess < 0 ? 0 : leading;
      if (excess > 0) expected = (excess % 2 == 0 ? 1 : end) * (leading > 0 ? UP : DOWN);
      tally.check(concat(y, " at ", end), values_at(state, end * INFINITE_POINT).y.left, expected);
    }
  }
}

// g(a*h(x)+b) tends to g(a*L+b) where h tends to L, g taken on the extended line.
TEST(RealLimits, RandomCompositionsAtInfinity) {
  constexpr Extended INF = std::numeric_limits<Extended>::infinity();
  // A limit, and whether it is approached from above (1), from below (-1) or either way (0).
  struct Tends {
    Extended to;
    int from = 0;
    bool defined = true;
  };
  struct Inner {
    const char* h;
    Tends plus, minus;
  };
  const Inner inner[] = {
      {"x", {INF}, {-INF}},
      {"sqrt(x)", {INF}, {0, 0, false}},
      {"ln(x)", {INF}, {0, 0, false}},
      {"exp(-x)", {0, 1}, {INF}},
      {"exp(x)", {INF}, {0, 1}},
      {"1/x", {0, 1}, {0, -1}},
      {"arctan(x)", {PI / 2, -1}, {-PI / 2, 1}},
      {"x^2", {INF}, {INF}},
      {"x^(1/3)", {INF}, {-INF}},
      {"ln(x)/x", {0, 1}, {0, 0, false}},
  };
  enum class Outer : std::uint8_t { Ln, Exp, Sqrt, Arctan, Reciprocal, Square, Cube };
  // Nothing where g is undefined on the way; an infinite limit stays infinite.
  const auto outer_limit = [](Outer g, Extended u, int from) -> Value {
    switch (g) {
      case Outer::Ln:
        if (u == 0) return from > 0 ? Value(-INF) : Value();
        return u > 0 ? Value(std::log(u)) : Value();
      case Outer::Exp: return u == -INF ? 0 : std::exp(u);
      case Outer::Sqrt:
        if (u == 0) return from > 0 ? Value(0) : Value();
        return u > 0 ? Value(std::sqrt(u)) : Value();
      case Outer::Arctan: return std::atan(u);
      case Outer::Reciprocal: return u == 0 ? from * INF : 1 / u;
      case Outer::Square: return u * u;
      case Outer::Cube: return u * u * u;
    }
    return std::nullopt;
  };
  const auto text_of = [](Outer g, const std::string& u) {
    switch (g) {
      case Outer::Ln: return concat("ln(", u, ')');
      case Outer::Exp: return concat("exp(", u, ')');
      case Outer::Sqrt: return concat("sqrt(", u, ')');
      case Outer::Arctan: return concat("arctan(", u, ')');
      case Outer::Reciprocal: return concat("1/(", u, ')');
      case Outer::Square: return concat('(', u, ")^2");
      case Outer::Cube: return concat('(', u, ")^3");
    }
    return std::string();
  };
  std::mt19937 random(18);
  LimitTally tally("compositions");
  for (int i = 0; i < 300; ++i) {
    const Inner& h = inner[random() % std::size(inner)];
    const auto g = static_cast<Outer>(random() % 7);
    const int a = std::array{-3, -2, -1, 1, 2, 3}[random() % 6];
    const int b = static_cast<int>(random() % 5) - 2;
    const std::string y = text_of(g, concat(a, '*', h.h, b < 0 ? "" : "+", b));
    const RealFunctionState state = typed_function(y);
    for (const int end : {1, -1}) {
      const Tends tends = end > 0 ? h.plus : h.minus;
      const Extended u = a * tends.to + b;
      const int from = std::isinf(tends.to) ? 0 : tends.from * (a > 0 ? 1 : -1);
      // Whether g, at a point where it is singular, is approached from one known side.
      if (tends.defined && u == 0 && from == 0 && g != Outer::Exp && g != Outer::Arctan &&
          g != Outer::Square && g != Outer::Cube) {
        continue;
      }
      Value expected = tends.defined ? outer_limit(g, u, from) : Value();
      if (expected && std::abs(*expected) > REAL6_LIMIT) expected = *expected > 0 ? UP : DOWN;
      tally.check(concat(y, " at ", end), values_at(state, end * INFINITE_POINT).y.left, expected);
    }
  }
}

// Where the formula has no value, the limit is that of the quotient of the first terms. With a
// small step c*sgn added, the sides differ by 2c, however small that is beside the tolerance of
// the estimates: they are never shown as one.
TEST(RealLimits, RandomRemovableSingularities) {
  std::mt19937 random(18);
  LimitTally tally("removable singularities");
  for (int i = 0; i < 200; ++i) {
    const Extended point = (static_cast<int>(random() % 1001) - 500) / 100.0L;
    const int k = std::array{-3, -2, -1, 1, 2, 3}[random() % 6];
    const std::string c = to_utf8(format_number(point));
    const std::string d = concat("(x-(", c, "))");
    const std::string kd = concat('(', k, ")*", d);
    const std::pair<std::string, Extended> forms[] = {
        {concat("(x^2-(", c, ")^2)/", d), 2 * point},
        {concat("(x^3-(", c, ")^3)/", d), 3 * point * point},
        {concat("sin(", kd, ")/", d), k},
        {concat("(exp(", kd, ")-1)/", d), k},
        {concat("(1-cos(", kd, "))/", d, "^2"), k * k / 2.0L},
        {concat("ln(1+", kd, ")/", d), k},
        {concat("(sqrt(1+", kd, ")-1)/", d), k / 2.0L},
        {concat("arctan(", kd, ")/", d), k},
    };
    const auto& [removable, limit] = forms[random() % std::size(forms)];
    const Extended step = i % 2 == 0 ? 0 : std::array{1e-6L, 1e-4L, 3e-3L, 9e-3L}[random() % 4];
    const std::string y =
        step == 0 ? removable : concat(removable, '+', to_utf8(format_number(step)), "*sgn", d);
    const PointValues values = values_at(typed_function(y), Real6(point));
    tally.check(concat(y, " from the left"), values.y.left, limit - step);
    tally.check(concat(y, " from the right"), values.y.right, limit + step);
    if (values.y.left && values.y.right) {
      EXPECT_EQ(values.sides_agree, step == 0) << y;
    }
  }
}

TEST(RealLimits, ExtrapolationInventsNothing) {
  const auto at_infinity = [](const char* y) {
    return values_at(typed_function(y), INFINITE_POINT).y.left;
  };
  // Far too slow for any sample to settle, and without a limit.
  expect_limit(at_infinity("cos(ln(ln(x)))"), NONE);
  expect_limit(at_infinity("sin(ln(ln(x)))"), NONE);
  // The logarithms cancel where x = e^v: (1+1/v)^v.
  expect_limit(at_infinity("(1+1/ln(x))^ln(x)"), E);
  expect_limit(at_infinity("(1+1/ln(x))^(2*ln(x))"), E * E);
  expect_limit(at_infinity("exp(ln(x)*ln(1+1/ln(x)))"), E);
  // The evaluator gives up on these beyond |x| = 1E4 or so; that is no pole.
  expect_limit(at_infinity("(5*x^2-206*x+36)/(2*x^2-636*x-494)"), 2.5);
  expect_limit(
      values_at(typed_function("(5*x^2-5*x-52)/(2*x^2+821*x+205)"), -INFINITE_POINT).y.left, 2.5);
  expect_limit(values_at(typed_function("(1E4*x^2-x)/(x^2+1)"), -INFINITE_POINT).y.left, 1e4);
  // Defined only where exp(-x) has underflowed to 0.
  expect_limit(at_infinity("sqrt(-exp(-x))"), NONE);
  // The stored π has fewer digits than the evaluator: far out the difference is all that is left.
  expect_limit(at_infinity("x^2*(arctan(x)-π/2+1/x)"), 0);
  // Large, but finite.
  expect_limit(at_infinity("5E8*x/(x+1)"), 5e8);
  // A pole with a tiny residue barely moves at the distances a Real6 allows; a large limit is
  // still climbing by a few units there.
  const PointValues pole = values_at(typed_function("1E-12/x"), 0);
  EXPECT_TRUE(!pole.y.left || *pole.y.left < -1e36) << *pole.y.left;
  EXPECT_TRUE(!pole.y.right || *pole.y.right > 1e36) << *pole.y.right;
  for (const Value limit : {values_at(typed_function("(x^2-6.25)/(x-2.5)*1E10"), 2.5).y.left,
                            values_at(typed_function("(x^2-6.25)/(x-2.5)*1E10"), 2.5).y.right}) {
    EXPECT_TRUE(!limit || std::abs(*limit - 5e10) < 1) << *limit;
  }
  // Beyond 1E20 next to 0, where the walk to a moderate value does not look, it comes to rest.
  const PointValues rests = values_at(typed_function("exp((1-cos(10*x))/x^2)"), 0);
  for (const Value limit : {rests.y.left, rests.y.right}) {
    EXPECT_TRUE(!limit || std::abs(*limit / std::exp(50.0L) - 1) < 1e-6) << *limit;
  }
  const PointValues near_one = values_at(typed_function("sin(x-1)/(x-1)*3E9"), 1);
  expect_limit(near_one.y.left, 3e9);
  expect_limit(near_one.y.right, 3e9);
}

// Far out, a difference of huge terms is taken for as long as enough of its digits survive, and a
// power may overflow on the way to a value that does not: the leading term takes over.
TEST(RealLimits, TheLeadingTermTakesOverBeyondHugeIntermediateValues) {
  struct Case {
    const char* y;
    bool at_minus_infinity;
    int sign;  // of the infinite limit
  };
  const auto limit_of = [](const Case& c) {
    return values_at(typed_function(c.y), c.at_minus_infinity ? -INFINITE_POINT : INFINITE_POINT)
        .y.left;
  };
  // A power that overflows long before the exponential brings it down.
  for (const char* y : {"x^20*exp(-0.1*x)", "x^10*exp(-0.001*x)", "x^30*exp(-0.01*x)"}) {
    expect_limit(values_at(typed_function(y), INFINITE_POINT).y.left, 0);
  }
  // A smaller term that gains on the larger one at every sample overtakes it long after both
  // overflow: the limit is -∞, and +∞ would be a guess from where the values end.
  for (const char* y : {"2*x-0.1*sqrt(x)*exp(x)+1E6*exp(x)", "exp(x)*(1E6-0.1*sqrt(x))",
                        "1E6*exp(x)-exp(x)*ln(x)"}) {
    const Value limit = values_at(typed_function(y), INFINITE_POINT).y.left;
    EXPECT_FALSE(limit && *limit > 0) << y << ": " << *limit;
  }
  const Case sure[] = {
      {"x^2-1E6*x", false, 1},   {"x^4-1E3*x^3", false, 1},  {"-x^4+1000*x^3", false, -1},
      {"x^3-1E4*x^2", false, 1}, {"x^3+1E4*x^2", true, -1},  {"x^8-30*x^7", false, 1},
      {"x^7+50*x^6", true, -1},  {"x^2-1E9*x", false, 1},    {"x^2-x", false, 1},
      {"x^3-3*x^2+1", false, 1}, {"x^3-3*x^2+1", true, -1},  {"x^4-2*x^2", false, 1},
      {"x^3-x^2-x-1", false, 1}, {"-2*x^4+3*x-1", true, -1}, {"x^5-5*x^3+4*x", false, 1},
      {"x^20", false, 1},        {"exp(x)/x^5", false, 1},
  };
  for (const Case& c : sure) {
    const Value limit = limit_of(c);
    ASSERT_TRUE(limit) << c.y;
    EXPECT_GT(*limit * c.sign, 1e36L) << c.y << ": " << *limit;
  }
}

// A point is stored with fewer digits than the evaluator carries, as π is. Where the function has a
// pole or a 0/0 there, what the evaluator gives at the stored point is an artefact of its
// rounding; the limits around the point are the answer then. A value that a formula decides at a
// jump, or at the edge of its domain, stays its value.
// One-sided limits at a point for the kinds of function whose limits the walk alone misreads, from
// mpmath and the series of the functions: an exponential against a power, a value beyond the number
// domain beside a singularity at 0, waves of any size, the remainders of Taylor polynomials, where
// the digits run out. Each is right or "??".
TEST(RealLimits, RandomEdgesAtAPointAreRightOrUnknown) {
  const PointCase cases[] = {
      {"x^4*exp(1/x)", 0L, 0L, UP},
      {"x^11*exp(1/x)", 0L, 0L, UP},
      {"x^12*exp(3/x)", 0L, 0L, UP},
      {"exp(-3/x^2)/x^22", 0L, 0L, 0L},
      {"x^11*exp(0.5/x)", 0L, 0L, UP},
      {"x^25*exp(-10/x)", 0L, DOWN, 0L},
      {"exp(0.1/x^2)/x^8", 0L, UP, UP},
      {"x^8*exp(-1/x)", 0L, UP, 0L},
      {"exp(1/x^2)/x^28", 0L, UP, UP},
      {"exp(-0.5/x^2)/x^26", 0L, 0L, 0L},
      {"x^29*exp(0.1/x)", 0L, 0L, UP},
      {"x^9*exp(3/x)", 0L, 0L, UP},
      {"exp(1/x^2)/x^25", 0L, DOWN, UP},
      {"exp(0.1/x^2)/x^25", 0L, DOWN, UP},
      {"x^3*exp(-10/x)", 0L, DOWN, 0L},
      {"x^8*exp(0.1/x)", 0L, 0L, UP},
      {"exp(-10/x^2)/x^19", 0L, 0L, 0L},
      {"exp(-10/x^2)/x^19", 0L, 0L, 0L},
      {"x^11*exp(1/x)", 0L, 0L, UP},
      {"exp(10/x^2)/x^1", 0L, DOWN, UP},
      {"exp(0.5/x^2)/x^17", 0L, DOWN, UP},
      {"x^15*exp(-0.1/x)", 0L, DOWN, 0L},
      {"x^29*exp(-1/x)", 0L, DOWN, 0L},
      {"exp(1/x^2)/x^1", 0L, DOWN, UP},
      {"x^22*exp(3/x)", 0L, 0L, UP},
      {"x^24*exp(10/x)", 0L, 0L, UP},
      {"x^3*exp(-0.5/x)", 0L, DOWN, 0L},
      {"exp(0.5/x^2)/x^22", 0L, UP, UP},
      {"x^5*exp(-0.5/x)", 0L, DOWN, 0L},
      {"exp(0.1/x^2)/x^12", 0L, UP, UP},
      {"x^17*exp(0.01/x)", 0L, 0L, UP},
      {"x^21*exp(0.5/x)", 0L, 0L, UP},
      {"x^19*exp(0.5/x)", 0L, 0L, UP},
      {"exp(-3/x^2)/x^28", 0L, 0L, 0L},
      {"exp(10/x^2)/x^9", 0L, DOWN, UP},
      {"x^7*exp(0.01/x)", 0L, 0L, UP},
      {"x^14*exp(0.01/x)", 0L, 0L, UP},
      {"x^25*exp(10/x)", 0L, 0L, UP},
      {"x^22*exp(3/x)", 0L, 0L, UP},
      {"x^28*exp(-0.5/x)", 0L, UP, 0L},
      {"5/x^9", 1E-8L, NONE, NONE},
      {"exp(1/x)", 1E-4L, NONE, NONE},
      {"exp(0.01/x)", 1E-10L, NONE, NONE},
      {"2/x^8", 1E-5L, NONE, NONE},
      {"2/x^8", 1E-9L, NONE, NONE},
      {"exp(1/x)", 1E-11L, NONE, NONE},
      {"1/x^8", 1E-12L, NONE, NONE},
      {"exp(0.1/x)", 1E-11L, NONE, NONE},
      {"5/x^8", 1E-12L, NONE, NONE},
      {"exp(0.01/x)", 1E-12L, NONE, NONE},
      {"1/x^9", 1E-12L, NONE, NONE},
      {"exp(0.1/x)", 1E-7L, NONE, NONE},
      {"5/x^7", -1E-12L, NONE, NONE},
      {"exp(0.01/x)", 1E-12L, NONE, NONE},
      {"5/x^5", -1E-8L, NONE, NONE},
      {"-3/x^9", -1E-10L, NONE, NONE},
      {"exp(0.1/x)", 1E-8L, NONE, NONE},
      {"exp(1/x)", 1E-12L, NONE, NONE},
      {"2/x^7", 1E-12L, NONE, NONE},
      {"exp(0.1/x)", 1E-3L, NONE, NONE},
      {"exp(1/x)", 1E-7L, NONE, NONE},
      {"exp(1/x)", 1E-10L, NONE, NONE},
      {"2/x^9", -1E-12L, NONE, NONE},
      {"1*cos(3/x^2)", 0L, NONE, NONE},
      {"5*cos(100/x^2)", 0L, NONE, NONE},
      {"1E-3*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"5*ent(2*sin(100/x))", 0L, NONE, NONE},
      {"1E-9*sin(100/x)", 0L, NONE, NONE},
      {"5*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"3+5*sin(3/x)", 0L, NONE, NONE},
      {"1*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"3+5*sin(1/x)", 0L, NONE, NONE},
      {"3+1*sin(0.1/x)", 0L, NONE, NONE},
      {"1E-3*cos(0.1/x^2)", 0L, NONE, NONE},
      {"1E-6*cos(3/x^2)", 0L, NONE, NONE},
      {"3+1E-9*sin(0.1/x)", 0L, NONE, NONE},
      {"1*sgn(sin(3/x))", 0L, NONE, NONE},
      {"1E-3*sgn(sin(1/x))", 0L, NONE, NONE},
      {"1E-6*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"1E-9*sgn(sin(0.1/x))", 0L, NONE, NONE},
      {"1E-9*sgn(sin(0.1/x))", 0L, NONE, NONE},
      {"1E-9*ent(2*sin(3/x))", 0L, NONE, NONE},
      {"3+1E-6*sin(100/x)", 0L, NONE, NONE},
      {"1E-6*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"1E-9*ent(2*sin(3/x))", 0L, NONE, NONE},
      {"1E-3*sgn(sin(3/x))", 0L, NONE, NONE},
      {"1E-6*cos(3/x^2)", 0L, NONE, NONE},
      {"5*cos(0.1/x^2)", 0L, NONE, NONE},
      {"3+1*sin(0.1/x)", 0L, NONE, NONE},
      {"1E-3*sin(1/x)", 0L, NONE, NONE},
      {"1E-3*sgn(sin(3/x))", 0L, NONE, NONE},
      {"1*ent(2*sin(1/x))", 0L, NONE, NONE},
      {"3+1*sin(1/x)", 0L, NONE, NONE},
      {"1*x*sin(3/x)", 0L, 0L, 0L},
      {"1E-3*x*sin(3/x)", 0L, 0L, 0L},
      {"1*x*sin(3/x)", 0L, 0L, 0L},
      {"7*x*sin(0.1/x)", 0L, 0L, 0L},
      {"7*x*sin(3/x)", 0L, 0L, 0L},
      {"1E-3*x*sin(3/x)", 0L, 0L, 0L},
      {"1*x*sin(3/x)", 0L, 0L, 0L},
      {"1*x*sin(3/x)", 0L, 0L, 0L},
      {"1E-3*x*sin(3/x)", 0L, 0L, 0L},
      {"1*x*sin(0.1/x)", 0L, 0L, 0L},
      {"(exp(1000*x)-(1+1000*x+500000*x^2+(500000000/3)*x^3))/x^4", 0L, 41666666666.666666667L,
       41666666666.666666667L},
      {"(sin(100*x)-(100*x-(500000/3)*x^3))/x^5", 0L, 83333333.333333333333L,
       83333333.333333333333L},
      {"(sinh(1000*x)-(1000*x))/x^3", 0L, 166666666.66666666667L, 166666666.66666666667L},
      {"(ln(1+300*x)-(300*x-45000*x^2+9000000*x^3))/x^4", 0L, -2025000000.0L, -2025000000.0L},
      {"(sinh(1000*x)-(1000*x+(500000000/3)*x^3))/x^5", 0L, 8333333333333.3333333L,
       8333333333333.3333333L},
      {"(ln(1+300*x)-(300*x-45000*x^2))/x^3", 0L, 9000000.0L, 9000000.0L},
      {"(exp(30*x)-(1+30*x))/x^2", 0L, 450.0L, 450.0L},
      {"(sin(10*x)-(10*x))/x^3", 0L, -166.66666666666666667L, -166.66666666666666667L},
      {"(ln(1+10*x)-(10*x-50*x^2))/x^3", 0L, 333.33333333333333333L, 333.33333333333333333L},
      {"(arctan(300*x)-(300*x))/x^3", 0L, -9000000.0L, -9000000.0L},
      {"(sinh(1000*x)-(1000*x))/x^3", 0L, 166666666.66666666667L, 166666666.66666666667L},
      {"(ln(1+300*x)-(300*x-45000*x^2+9000000*x^3))/x^4", 0L, -2025000000.0L, -2025000000.0L},
      {"(ln(1+30*x)-(30*x-450*x^2+9000*x^3))/x^4", 0L, -202500.0L, -202500.0L},
      {"(ln(1+1000*x)-(1000*x))/x^2", 0L, -500000.0L, -500000.0L},
      {"(sin(300*x)-(300*x-4500000*x^3))/x^5", 0L, 20250000000.0L, 20250000000.0L},
      {"(sin(30*x)-(30*x-4500*x^3))/x^5", 0L, 202500.0L, 202500.0L},
      {"(sinh(100*x)-(100*x+(500000/3)*x^3))/x^5", 0L, 83333333.333333333333L,
       83333333.333333333333L},
      {"(exp(100*x)-(1+100*x+5000*x^2+(500000/3)*x^3+(12500000/3)*x^4))/x^5", 0L,
       83333333.333333333333L, 83333333.333333333333L},
      {"(ln(1+100*x)-(100*x-5000*x^2))/x^3", 0L, 333333.33333333333333L, 333333.33333333333333L},
      {"(cos(10*x)-(1-50*x^2))/x^4", 0L, 416.66666666666666667L, 416.66666666666666667L},
      {"(sinh(30*x)-(30*x+4500*x^3))/x^5", 0L, 202500.0L, 202500.0L},
      {"(cos(100*x)-(1-5000*x^2))/x^4", 0L, 4166666.6666666666667L, 4166666.6666666666667L},
      {"(cos(100*x)-(1-5000*x^2))/x^4", 0L, 4166666.6666666666667L, 4166666.6666666666667L},
      {"(arctan(100*x)-(100*x))/x^3", 0L, -333333.33333333333333L, -333333.33333333333333L},
      {"(exp(10*x)-(1+10*x+50*x^2))/x^3", 0L, 166.66666666666666667L, 166.66666666666666667L},
      {"(sinh(10*x)-(10*x))/x^3", 0L, 166.66666666666666667L, 166.66666666666666667L},
      {"(exp(100*x)-(1+100*x+5000*x^2))/x^3", 0L, 166666.66666666666667L, 166666.66666666666667L},
      {"(arctan(10*x)-(10*x-(1000/3)*x^3))/x^5", 0L, 20000.0L, 20000.0L},
      {"(ln(1+300*x)-(300*x-45000*x^2+9000000*x^3-2025000000*x^4))/x^5", 0L, 486000000000.0L,
       486000000000.0L},
      {"(cos(100*x)-(1-5000*x^2))/x^4", 0L, 4166666.6666666666667L, 4166666.6666666666667L},
      {"(sinh(300*x)-(300*x+4500000*x^3))/x^5", 0L, 20250000000.0L, 20250000000.0L},
      {"(cos(1000*x)-(1-500000*x^2))/x^4", 0L, 41666666666.666666667L, 41666666666.666666667L},
      {"(exp(1000*x)-(1+1000*x))/x^2", 0L, 500000.0L, 500000.0L},
      {"(cos(30*x)-(1-450*x^2))/x^4", 0L, 33750.0L, 33750.0L},
      {"(cos(10*x)-(1))/x^2", 0L, -50.0L, -50.0L},
      {"(cos(1000*x)-(1))/x^2", 0L, -500000.0L, -500000.0L},
      {"(ln(1+30*x)-(30*x-450*x^2+9000*x^3))/x^4", 0L, -202500.0L, -202500.0L},
      {"(sinh(30*x)-(30*x+4500*x^3))/x^5", 0L, 202500.0L, 202500.0L},
      {"(sinh(100*x)-(100*x+(500000/3)*x^3))/x^5", 0L, 83333333.333333333333L,
       83333333.333333333333L},
      {"(sinh(10*x)-(10*x))/x^3", 0L, 166.66666666666666667L, 166.66666666666666667L},
      {"(sin(30*x)-(30*x-4500*x^3))/x^5", 0L, 202500.0L, 202500.0L},
      {"(ln(1+100*x)-(100*x-5000*x^2+(1000000/3)*x^3-25000000*x^4))/x^5", 0L, 2000000000.0L,
       2000000000.0L},
      {"(sinh(300*x)-(300*x))/x^3", 0L, 4500000.0L, 4500000.0L},
      {"(exp(100*x)-(1+100*x+5000*x^2))/x^3", 0L, 166666.66666666666667L, 166666.66666666666667L},
      {"(cos(30*x)-(1-450*x^2))/x^4", 0L, 33750.0L, 33750.0L},
      {"(sin(100*x)-(100*x))/x^3", 0L, -166666.66666666666667L, -166666.66666666666667L},
      {"(sin(1000*x)-(1000*x-(500000000/3)*x^3))/x^5", 0L, 8333333333333.3333333L,
       8333333333333.3333333L},
      {"(sin(30*x)-(30*x))/x^3", 0L, -4500.0L, -4500.0L},
      {"(arctan(300*x)-(300*x-9000000*x^3))/x^5", 0L, 486000000000.0L, 486000000000.0L},
      {"(arctan(300*x)-(300*x-9000000*x^3))/x^5", 0L, 486000000000.0L, 486000000000.0L},
      {"(arctan(1000*x)-(1000*x))/x^3", 0L, -333333333.33333333333L, -333333333.33333333333L},
      {"(sinh(30*x)-(30*x+4500*x^3))/x^5", 0L, 202500.0L, 202500.0L},
      {"(cos(300*x)-(1-45000*x^2))/x^4", 0L, 337500000.0L, 337500000.0L},
      {"(sinh(30*x)-(30*x))/x^3", 0L, 4500.0L, 4500.0L},
      {"(cos(300*x)-(1))/x^2", 0L, -45000.0L, -45000.0L},
      {"(exp(30*x)-(1+30*x+450*x^2))/x^3", 0L, 4500.0L, 4500.0L},
      {"(sinh(1000*x)-(1000*x+(500000000/3)*x^3))/x^5", 0L, 8333333333333.3333333L,
       8333333333333.3333333L},
  };
  int refused = 0;
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.y);
    const PointValues values = values_at(typed_function(c.y), Real6(c.point));
    ASSERT_TRUE(values.y.is_limit);
    for (const Side side : {Side::Left, Side::Right}) {
      const Value found = values.y.from(side);
      const Value expected = side == Side::Left ? c.left : c.right;
      if (!found) {
        refused += expected ? 1 : 0;
        continue;
      }
      ASSERT_TRUE(expected) << "no limit, but shows " << *found;
      if (std::abs(*expected) > 1e36) {
        EXPECT_TRUE(*found * *expected > 0 && std::abs(*found) > 1.9e36) << *found;
      } else if (std::abs(*expected) >= LEAST_UNROUNDED) {
        // Large limits keep the digits that hold, five of them at least.
        expect_right_to_the_last_digit(*found, *expected);
        EXPECT_NEAR(*found, *expected, 1e-5 * std::abs(*expected));
      } else {
        EXPECT_NEAR(*found, *expected, 0.0051 + 1e-8 * std::abs(*expected));
      }
    }
  }
  std::cout << "edges at a point: " << std::size(cases) * 2 << " one-sided limits, " << refused
            << " answered ??\n";
}

// Limits of 200000 or more show all their digits, so only those that hold: where the samples
// leave the units in doubt below 2E9, as for 7E8*(x^2-1)/(x-1) at 1, or a Real6 cannot keep the
// decimals, as for 3E7*e^2, the limit is a whole number. The limits from the series of the
// functions and mpmath.
TEST(RealLimits, LargeLimitsShowOnlyTheDigitsThatHold) {
  const PointCase cases[] = {
      {"7E8*(x^2-1)/(x-1)", 1, 1.4e9L, 1.4e9L},
      {"1E5*(x^4-2401)/(x-7)", 7, 137200000, 137200000},
      {"123456*(x^4-81)/(x+3)", -3, -13333248, -13333248},
      {"999999*(x^3-343)/(x-7)", 7, 146999853, 146999853},
      {"(ln(1+1000*x)-1000*x)/x^2", 0, -500000, -500000},
      {"(cos(300*x)-(1-45000*x^2))/x^4", 0, 337500000, 337500000},
      // At infinity only the left-hand value counts.
      {"3E7*(1+2/x)^x", INFINITE_POINT, 221671682.96791950682L, NONE},
      {"5E5*(1+8/x)^x", -INFINITE_POINT, 1490478993.5208641374L, NONE},
      {"5E5*(1+7/x)^x", INFINITE_POINT, 548316579.21422929963L, NONE},
      {"987654321*x*sin(3/x)", INFINITE_POINT, 2962962963, NONE},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.y);
    const PointValues values = values_at(typed_function(c.y), c.point);
    for (const Side side : {Side::Left, Side::Right}) {
      const Value expected = side == Side::Left ? c.left : c.right;
      if (!expected) continue;
      const Value found = values.y.from(side);
      ASSERT_TRUE(found);
      expect_right_to_the_last_digit(*found, *expected);
    }
  }
}

// Limits at infinity where a power passes the far range before an exponential overtakes it, waves
// and jumps of any size, and waves whose swings fall as a power of x: each is right or "??".
TEST(RealLimits, RandomEdgesAtInfinityAreRightOrUnknown) {
  struct Case {
    const char* y;
    Value at_plus;
  };
  const Case cases[] = {
      {"exp(1E-6*x)/x^2", UP},
      {"exp(1*x)/x^300", UP},
      {"exp(1*x)-x^2", UP},
      {"exp(1E-6*x)-x^300", UP},
      {"exp(1E-6*x)-x^3000", UP},
      {"x^300*exp(-0.01*x)", 0},
      {"x^1000*exp(-0.01*x)", 0},
      {"x^1000*exp(-1E-6*x)", 0},
      {"exp(1E-6*x)-x^1000", UP},
      {"exp(1E-6*x)-x^2", UP},
      {"exp(0.01*x)/x^20", UP},
      {"x^100*exp(-0.01*x)", 0},
      {"x^100*exp(-1E-4*x)", 0},
      {"exp(1E-6*x)-x^100", UP},
      {"exp(1E-4*x)/x^2", UP},
      {"x^1000*exp(-0.01*x)", 0},
      {"exp(1E-6*x)/x^300", UP},
      {"x^100*exp(-1*x)", 0},
      {"exp(1*x)/x^20", UP},
      {"exp(1E-4*x)-x^5", UP},
      {"x^1000*exp(-1E-6*x)", 0},
      {"exp(1E-4*x)/x^2", UP},
      {"exp(1*x)-x^2", UP},
      {"x^300*exp(-1E-4*x)", 0},
      {"exp(1E-6*x)/x^2", UP},
      {"exp(1E-6*x)/x^300", UP},
      {"exp(1*x)/x^100", UP},
      {"exp(0.01*x)/x^100", UP},
      {"x^1000*exp(-1E-4*x)", 0},
      {"x^20*exp(-1*x)", 0},
      {"exp(1*x)-x^300", UP},
      {"x^300*exp(-1E-6*x)", 0},
      {"exp(1E-6*x)/x^100", UP},
      {"exp(1E-4*x)/x^1000", UP},
      {"exp(1*x)/x^2", UP},
      {"exp(1E-4*x)/x^5", UP},
      {"exp(0.01*x)/x^5", UP},
      {"exp(1*x)-x^20", UP},
      {"exp(1*x)/x^100", UP},
      {"exp(1*x)-x^100", UP},
      {"1E-3*sin(1*x)", NONE},
      {"1E-6*ent(2*sin(0.1*x))", NONE},
      {"1E-5*(x-ent(x))", NONE},
      {"2+1E-9*cos(3*x)", NONE},
      {"1E-6*sin(3*x)", NONE},
      {"1E-9*sin(3*x)", NONE},
      {"1E-3*ent(2*sin(0.1*x))", NONE},
      {"1E-5*(x-ent(x))", NONE},
      {"1E-9*sgn(sin(0.1*x))", NONE},
      {"1E-6*(x-ent(x))", NONE},
      {"1E-6*ent(2*sin(1*x))", NONE},
      {"1E-3*ent(2*sin(0.1*x))", NONE},
      {"1*sin(0.1*x)", NONE},
      {"1E-3*sgn(sin(0.1*x))", NONE},
      {"1E-6*sgn(sin(3*x))", NONE},
      {"1E-5*(x-ent(x))", NONE},
      {"1E-5*sin(1*x)", NONE},
      {"1E-5*sgn(sin(3*x))", NONE},
      {"2+1E-9*cos(0.1*x)", NONE},
      {"2+1E-9*cos(3*x)", NONE},
      {"1E-9*(x-ent(x))", NONE},
      {"1E-9*sgn(sin(3*x))", NONE},
      {"2+1E-6*cos(3*x)", NONE},
      {"1*sgn(sin(1*x))", NONE},
      {"1E-6*sgn(sin(1*x))", NONE},
      {"1E-5*sgn(sin(3*x))", NONE},
      {"1*sgn(sin(0.1*x))", NONE},
      {"1E-9*ent(2*sin(3*x))", NONE},
      {"1*sin(0.1*x)", NONE},
      {"1E-9*ent(2*sin(0.1*x))", NONE},
      {"cos(1*x)/x^0.5", 0},
      {"cos(2*x)/x^0.5", 0},
      {"sin(0.5*x)/x^0.3", 0},
      {"sin(0.5*x)/x^0.5", 0},
      {"sin(2*x)/x^0.3", 0},
      {"cos(2*x)/x^0.3", 0},
      {"cos(1*x)/x^0.2", 0},
      {"sin(0.5*x)/x^0.3", 0},
      {"cos(2*x)/x^1.5", 0},
      {"cos(2*x)/x^1.5", 0},
      {"sin(2*x)/x^0.2", 0},
      {"sin(0.5*x)/x^0.2", 0},
      {"sin(1*x)/x^0.3", 0},
      {"sin(1*x)/x^0.2", 0},
      {"cos(0.5*x)/x^0.5", 0},
      {"cos(0.5*x)/x^0.3", 0},
      {"cos(1*x)/x^0.3", 0},
      {"sin(1*x)/x^0.2", 0},
      {"sin(1*x)/x^0.5", 0},
      {"sin(2*x)/x^0.3", 0},
      {"sin(0.5*x)/x^1", 0},
      {"cos(0.5*x)/x^1", 0},
      {"sin(0.5*x)/x^0.3", 0},
      {"cos(0.5*x)/x^0.5", 0},
      {"sin(0.5*x)/x^0.2", 0},
      {"sin(0.5*x)/x^0.2", 0},
      {"cos(1*x)/x^1", 0},
      {"cos(1*x)/x^1.5", 0},
      {"cos(2*x)/x^1.5", 0},
      {"sin(2*x)/x^1", 0},
  };
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const Value found = values_at(typed_function(c.y), INFINITE_POINT).y.left;
    if (!found) {
      refused += c.at_plus ? 1 : 0;
      continue;
    }
    ASSERT_TRUE(c.at_plus) << "no limit, but shows " << *found;
    expect_limit(found, c.at_plus);
  }
  std::cout << "edges at infinity: " << std::size(cases) << " limits, " << refused
            << " answered ??\n";
}

TEST(RealLimits, AValueThatHangsOnTheRoundingOfThePointIsNoValue) {
  struct Case {
    const char* y;
    Extended point;
    Value left, right;  // nothing when the value is shown
    Extended value = 0;
  };
  const Case cases[] = {
      {"ln(abs(sin(x)))", PI, DOWN, DOWN},
      {"ln(abs(sin(2*x)))", PI / 2, DOWN, DOWN},
      {"(1+7*(x-0.001))^(1/(x-0.001))", 0.001L, std::exp(7.0L), std::exp(7.0L)},
      {"(1+0.5*(x-0.001))^(1/(x-0.001))", 0.001L, std::exp(0.5L), std::exp(0.5L)},
      {"ent(x)", 1, NONE, NONE, 1},
      {"sgn(x-1)", 1, NONE, NONE, 0},
      {"x*sgn(x-1)+3", 1, NONE, NONE, 3},
      {"sqrt(4-x^2)", 2, NONE, NONE, 0},
      {"1/(x-3.1415)", 3.14159L, NONE, NONE, 1 / (Extended(Real6(3.14159L)) - 3.1415L)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const PointValues values = values_at(typed_function(c.y), Real6(c.point));
    ASSERT_EQ(values.y.is_limit, c.left.has_value());
    if (values.y.is_limit) {
      expect_limit(values.y.left, c.left);
      expect_limit(values.y.right, c.right);
    } else {
      EXPECT_NEAR(values.y.left.value(), c.value, 1e-6 * std::max<Extended>(1, std::abs(c.value)));
    }
  }
  // A point that the typed text gave only to its rounding stands for every point within it: where
  // f jumps among them, as ent(10*x) does at 0.7 and at 0.1, it has no value, but both sides.
  for (const Extended point : {0.7L, 0.1L, 0.3L}) {
    SCOPED_TRACE(point);
    const PointValues jump =
        values_at(typed_function("ent(10*x)"), Real6(point), PointReading::Rounded);
    ASSERT_TRUE(jump.y.is_limit);
    EXPECT_FALSE(jump.sides_agree);
    expect_limit(jump.y.left, std::round(10 * point) - 1);
    expect_limit(jump.y.right, std::round(10 * point));
    const PointValues smooth =
        values_at(typed_function("x^2+ent(x)"), Real6(point), PointReading::Rounded);
    ASSERT_FALSE(smooth.y.is_limit);
    EXPECT_NEAR(smooth.y.left.value(), point * point, 1e-9);
  }
}

TEST(RealLimits, TheExponentialSubstitutionKeepsTheValue) {
  for (const char* y : {"ln(2*x+3)", "ln(x/2*5)", "ln(x/2/5)", "ln(3*x^2)^2*x^-1", "ln(ln(x)*x)",
                        "ln((1-x)*(2-x))", "ln(x*(x+1))", "ln(2E-3*x)", "ln(abs(x))*abs(x)^0.5"}) {
    const RealFunction f = typed_function(y).y();
    const RealFunction g = substitute_exponential(f, Passes::One).value();
    EXPECT_NEAR(g(1.5).value(), f(std::exp(1.5L)).value(), 1e-9) << y << " as " << g.compiled;
  }
  // Towards minus infinity x = -e^v, and the logarithms of -x and abs(x) cancel.
  for (const char* y : {"1/ln(-x)", "(1+1/ln(-x))^ln(-x)", "ln(abs(x))^3*x", "x^3-ln(-x)/x^2",
                        "abs(x)^0.5*exp(-abs(x)^0.02)", "ln(-(x+1))"}) {
    const RealFunction f = typed_function(y).y();
    const RealFunction g = substitute_exponential(f, Passes::UntilNoLogarithm, Side::Left).value();
    EXPECT_NEAR(g(1.5).value(), f(-std::exp(1.5L)).value(), 1e-9) << y << " as " << g.compiled;
    EXPECT_FALSE(contains(g.compiled, concat(FunctionCode::Ln, "(-(-")))
        << y << " as " << g.compiled;
  }
}

}  // namespace
}  // namespace orvalto::real
