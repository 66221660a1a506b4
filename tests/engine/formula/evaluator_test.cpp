/*
 * Checks the plain evaluator, which refuses doubtful operations, and the far evaluator, which
 * returns a value together with a bound on its error. The helpers compile a source, set x in the
 * global variables and evaluate; the outcome is then read from FormulaErrorFlag and, for the far
 * evaluator, FarEvaluationFailure. These globals describe the latest evaluation, so they must be
 * read before the next one. The allocation operators are replaced for the whole program to count
 * what an evaluation requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <vector>

#include "engine/formula/formula.h"
#include "engine/formula/functions.h"
#include "platform/text.h"

namespace {
// Atomic because any thread of the program may allocate.
std::atomic<long> Allocations = 0;
}  // namespace

// Every allocation of this test program is counted, so that the evaluator can be seen to make none.
// The compiler takes the free() of a replaced delete for a mismatch wherever it inlines one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++Allocations;
  // malloc may return null for 0 bytes, which would look like a lack of memory, while operator new
  // must return a block even then.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
// The sized form must be replaced too, since blocks from malloc have to go back through free
// whichever form is called.
void operator delete(void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}
#pragma GCC diagnostic pop

namespace orvalto {
namespace {

// The compiled source, with x set for its evaluation.
CompiledFormula compiled_at(Extended x, std::string_view source) {
  CompiledFormula compiled;
  // An ASSERT would not compile here, as it needs a function that returns void.
  EXPECT_FALSE(compile_formula("x", source, compiled)) << source;
  FormulaVariables['X'] = x;
  return compiled;
}

Extended evaluate_at(Extended x, std::string_view source) {
  return evaluate_formula(compiled_at(x, source));
}

// The guards look at the operands, not only at the result: 2E9*0 is refused although it is 0, and
// 2E8-2E8 because the digits cancel. An error gives the value 0 and sets the flag.
TEST(Evaluator, GuardsReportAnError) {
  for (const char* source :
       {"1/x",        "ln(x)",       "ln(-1)",     "sqrt(-1)",          "arcsin(1)",
        "arccos(-1)", "tan(π/2)"_cp, "cot(x)",     "exp(80)",           "sinh(80)",
        "cosh(-80)",  "coth(x)",     "coth(80)",   "sin(1E18)",         "cos(1E18)",
        "x^-2",       "2E9*0",       "0*2E9",      "1E-7/1E-7",         "0/1E-7",
        "1E10/1E10",  "2E8-2E8",     "2E8+(-2E8)", "1E36*200",          "1E36/0.005",
        "10^19",      "10^32750",    "1E18^2",     "1E36*100+1E36*100", "(0.1^4900)^-1",
        "bo(1/x<1)"}) {
    EXPECT_EQ(evaluate_at(0, source), 0) << source;
    EXPECT_TRUE(FormulaErrorFlag) << source;
  }
}

TEST(Evaluator, ValuesAtTheEdgeOfTheGuards) {
  // The counterparts that still pass: 1E9*0, 1E8+(-1E8), and 2E8+2E8, where nothing cancels.
  // Results that are too small become 0 without an error. Equal operators go from left to right,
  // so 8/4/2-1-1 is -1.
  const std::map<std::string, Extended> cases{
      {"exp(-81)", 0},    {"tanh(-100)", -1},    {"0^0", 1},
      {"1E20^1", 1e20L},  {"0.5^-1+2^-2", 2.25}, {"1E9*0", 0},
      {"1E8+(-1E8)", 0},  {"2E8+2E8", 4e8},      {"1E-20*1E-20", 0},
      {"1E-30/1E8", 0},   {"10^18", 1e18},       {"ent(-2.5)", -3},
      {"ent(-2)", -2},    {"sgn(0)", 0},         {"-x^2", -9},
      {"(2)*(-x)", -6},   {"bo(x=3)*5", 5},      {"bo(x<3)+bo(x>3)", 0},
      {"bo(x<=3)", 1},    {"bo(x>=3)", 1},       {"bo(x<>3)", 0},
      {"cot(π/2)"_cp, 0}, {"8/4/2-1-1", -1},     {"1.50000000000000000000000E1", 15}};
  for (const auto& [source, value] : cases) {
    EXPECT_EQ(evaluate_at(3, source), value) << source;
    EXPECT_FALSE(FormulaErrorFlag) << source;
  }
}

TEST(Evaluator, ArccotKeepsItsDigitsAtBothEnds) {
  for (const Extended typed : {6.7e16L, 3e12L, 1.0L, 0.0L, -1.0L, -6.7e16L}) {
    const Extended x = Real6(typed);
    // For large x, PI / 2 - atan(x) would subtract two nearly equal numbers and lose its digits,
    // so the reciprocal is used there.
    const Extended expected = x > 0 ? std::atan(1 / x) : PI / 2 - std::atan(x);
    EXPECT_NEAR(evaluate_at(x, "arccot(x)"), expected, std::fabs(expected) * 1e-15L) << x;
  }
}

TEST(Evaluator, APowerBehindAFunctionBelongsToItsArgument) {
  // Without brackets the square goes to the argument: at 3 this is sin(9), not the square of
  // sin(3).
  EXPECT_NEAR(evaluate_at(3, "sin(x)^2"), std::sin(9.0L), 1e-18L);
  EXPECT_NEAR(evaluate_at(3, "(sin(x))^2"), std::sin(3.0L) * std::sin(3.0L), 1e-18L);
}

TEST(Evaluator, SinesAndCosinesAreThoseOfTheLibraryAtEveryAngle) {
  std::mt19937_64 random(5);
  for (const Extended largest : {1.0L, 10.0L, 1e3L, 1e6L, 1e9L, 1e12L}) {
    std::uniform_real_distribution<double> angles(-largest, largest);
    for (int i = 0; i < 2000; ++i) {
      // A double leaves the last bits of an Extended empty; the small random part fills them where
      // the angle leaves room.
      const Extended x = angles(random) + 0x1p-40L * (static_cast<Extended>(random()) / 0x1p64L);
      EXPECT_NEAR(apply_function(FunctionCode::Sin, x).value(), std::sin(x), 1e-18L) << x;
      EXPECT_NEAR(apply_function(FunctionCode::Cos, x).value(), std::cos(x), 1e-18L) << x;
    }
  }
  // Next to the zeros the values are tiny, and must still be those of the angle as it is.
  for (int quarters = -40; quarters <= 40; ++quarters) {
    // PI is rounded, so the sine at its multiples is a tiny remainder and not 0. The narrow
    // tolerance asks for that remainder.
    const Extended x = quarters * PI / 2;
    EXPECT_NEAR(apply_function(FunctionCode::Sin, x).value(), std::sin(x), 1e-24L) << quarters;
    EXPECT_NEAR(apply_function(FunctionCode::Cos, x).value(), std::cos(x), 1e-24L) << quarters;
  }
}

TEST(Evaluator, AVariableOutOfRangeIsAnError) {
  for (const Extended x : {Extended{NAN}, 1e39L}) {
    // x^0 and bo(x<1) are listed because their results could be given without noticing that x is
    // unusable.
    for (const char* source : {"x", "1/x", "x^0", "sgn(x)", "bo(x<1)"}) {
      evaluate_at(x, source);
      EXPECT_TRUE(FormulaErrorFlag) << source;
    }
  }
}

TEST(Evaluator, RefusesTextsThatWereNotCompiled) {
  // Among them are a missing end, open or surplus brackets, a function code without brackets and
  // an unfinished power or exponent. They must set the flag although no compiler has checked them.
  for (const char* text : {"", ",", "1", "2*-1,", "2(1),", "(1,", "1),", "s(1),", "a1,", "2^,",
                           "r(1$2$7),", "r(1),", "1E,"}) {
    evaluate_formula(text);
    EXPECT_TRUE(FormulaErrorFlag) << text;
  }
}

BoundedValue evaluate_far_at(Extended x, std::string_view source) {
  return evaluate_formula_far(compiled_at(x, source));
}

// The truth is a plain function pointer, so the lambdas in the table must not capture anything.
struct FarCase {
  const char* source;
  Extended (*truth)(Extended);
};

// How many of the points 1.5 * 2^k the far evaluation gives a value at; the truth must lie within
// its error bound at each.
int values_within_their_bound(const FarCase& c) {
  int accepted = 0;
  // Doubling gives about 120 points between 1.5 and 1E36.
  for (Extended x = 1.5L; x < 1e36L; x *= 2) {
    const BoundedValue far = evaluate_far_at(x, c.source);
    // A point may be refused, but then a reason must have been recorded.
    if (FormulaErrorFlag) {
      EXPECT_NE(FarEvaluationFailure, FarFailure::None) << c.source;
      continue;
    }
    ++accepted;
    const Extended truth = c.truth(x);
    // The small extra term allows for the rounding of the truth itself.
    EXPECT_LE(std::fabs(far.value - truth), far.error + 1e-18L * std::fabs(truth))
        << c.source << " at " << x << ": " << far.value << " for " << truth;
  }
  return accepted;
}

// Each formula loses its digits far out; beside it the same function in a form that keeps them.
TEST(Evaluator, FarOutAValueLiesWithinItsErrorBound) {
  const FarCase cases[] = {
      {"sqrt(x^2+x)-x", [](Extended x) { return x / (std::sqrt(x * x + x) + x); }},
      {"sqrt(x^2+1E-4*x)-x",
       [](Extended x) { return 1e-4L * x / (std::sqrt(x * x + 1e-4L * x) + x); }},
      {"sqrt(x)*(sqrt(x+1)-sqrt(x))",
       [](Extended x) { return std::sqrt(x) / (std::sqrt(x + 1) + std::sqrt(x)); }},
      {"x*(ln(x+5)-ln(x))", [](Extended x) { return x * std::log1p(5 / x); }},
      {"(1+1/x)^x", [](Extended x) { return std::exp(x * std::log1p(1 / x)); }},
      {"x^2*(1-cos(1/x))",
       [](Extended x) { return 2 * x * x * std::pow(std::sin(1 / (2 * x)), 2); }},
      {"x^2-1E6*x", [](Extended x) { return x * (x - 1e6L); }},
      {"(5*x^2-206*x+36)/(2*x^2-636*x-494)",
       [](Extended x) { return (5 - 206 / x + 36 / (x * x)) / (2 - 636 / x - 494 / (x * x)); }},
      {"x+1-x", [](Extended) { return Extended{1}; }},
      {"ent(2-1/x)", [](Extended) { return Extended{1}; }},
      {"sgn(x-1E30)", [](Extended x) { return Extended(x > 1e30L ? 1 : -1); }},
      {"x*bo(x<1E30)", [](Extended x) { return x < 1e30L ? x : 0; }},
      {"ent(0.5*x)/x", [](Extended x) { return std::floor(x / 2) / x; }},
      {"ent(x/3)*3-x", [](Extended x) { return std::floor(x / 3) * 3 - x; }},
  };
  // A least number of accepted points keeps an evaluator that refuses everything from passing.
  for (const FarCase& c : cases) EXPECT_GT(values_within_their_bound(c), 10) << c.source;
}

// The plain evaluator refuses these; far out they pass, or say why they do not.
TEST(Evaluator, FarOutTheGuardsGiveWayToTheErrorBound) {
  EXPECT_EQ(evaluate_far_at(1e10L, "x^2-1E6*x").value, 1e20L - 1e16L);
  EXPECT_EQ(evaluate_far_at(1e10L, "1E10/x").value, 1);
  EXPECT_EQ(evaluate_far_at(1e20L, "0*x").value, 0);
  // What a rounding leaves out is kept: x+1 far out still holds its 1.
  EXPECT_EQ(evaluate_far_at(1e30L, "x+1-x").value, 1);
  EXPECT_EQ(FarEvaluationFailure, FarFailure::None);
  // and a root keeps it too.
  EXPECT_NEAR(evaluate_far_at(1e20L, "sqrt(x^2+1E-4*x)-x").value, 5e-5L, 1e-15L);
  EXPECT_EQ(FarEvaluationFailure, FarFailure::None);
  // exp(100) is about 2.7E43, so its rounding error is far larger than the 1 that should remain.
  evaluate_far_at(100, "exp(x)+1-exp(x)");
  EXPECT_EQ(FarEvaluationFailure, FarFailure::Precision);
  // The cube is -1E60. The value is still returned with its sign, although an overflow is
  // reported.
  EXPECT_LT(evaluate_far_at(-1e20L, "x^3").value, -1e59L);
  EXPECT_EQ(FarEvaluationFailure, FarFailure::Overflow);
  // The plain evaluator already makes exp(-81) 0; here the tiny factor has to survive.
  EXPECT_EQ(evaluate_far_at(200, "x^2*exp(-x)").value, 40000 * std::exp(-200.0L));
  evaluate_far_at(1e4L, "exp(x)");
  EXPECT_EQ(FarEvaluationFailure, FarFailure::FarOverflow);
  evaluate_far_at(-1, "ln(x)");
  EXPECT_EQ(FarEvaluationFailure, FarFailure::Domain);
}

// Exact decimals, products and quotients carry no rounding error; others do.
TEST(Evaluator, FarOutExactValuesCarryNoRoundingError) {
  // All these factors and divisors are binary fractions or small whole numbers, 2.50E2 being 250,
  // so nothing is rounded at 3.
  for (const char* exact : {"0.5*x", "x/4", "2.50E2*x", "1000.0*x/8", "0.0625*x"}) {
    EXPECT_EQ(evaluate_far_at(3, exact).error, 0) << exact;
  }
  // 0.1 has no finite binary form and 1E30 needs more than 64 bits. The point is 7 because x/3
  // would be exact at 3.
  for (const char* rounded : {"0.1*x", "x/3", "1E30*x", "123456.7891*x"}) {
    EXPECT_GT(evaluate_far_at(7, rounded).error, 0) << rounded;
  }
}

TEST(Evaluator, AllocatesNothing) {
  std::vector<CompiledFormula> formulas;
  for (const char* source : {"sin(2*x)*exp(-x/3)", "3*x^3-2.5*x^2+x-7", "x^(1/3)+x^0.5",
                             "bo(x<=1.5E-3)*sqrt(abs(x))", "1.23456789012E5/x-ln(x)", "1/(x-x)"}) {
    formulas.emplace_back();
    EXPECT_FALSE(compile_formula("x", source, formulas.back())) << source;
  }
  // Taken after compiling, since the vector and the compiler may allocate.
  const long before = Allocations;
  Extended sum = 0;
  for (const Extended x : {-2.0L, 0.0L, 0.5L, 3.0L}) {
    FormulaVariables['X'] = x;
    // Some of these fail, as ln(x) does at -2 and 1/(x-x) everywhere, so the error path is counted
    // as well.
    for (const CompiledFormula& compiled : formulas) sum += evaluate_formula(compiled);
  }
  EXPECT_EQ(Allocations - before, 0);
  EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
}  // namespace orvalto
