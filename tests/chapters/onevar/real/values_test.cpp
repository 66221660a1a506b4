/*
 * Evaluates typed functions at single points through values_at and compares the answers with known
 * values. A row's text first goes through typed_function, which throws if it does not compile, so
 * a bad formula fails the test and cannot pass for a missing value. The answer holds a value, a
 * limit standing in for one, or nothing, and the tests treat the three apart. The first test
 * judges the number as format_number writes it, with last_place giving the tolerance; the second
 * judges which answer comes at jumps, and how an exact or rounded reading of the point changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "chapters/onevar/real/values.h"
#include "kit/text/number_text.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

// A unit of the last digit that a text of format_number shows; 0 for an exact form such as π/2.
Extended last_place(const std::string& text) {
  // Without an 'E', find gives npos; substr(0, npos) is then the whole text, and the exponent
  // below stays 0.
  const std::size_t exponent_at = text.find('E');
  const std::string mantissa = text.substr(0, exponent_at);
  // One character outside this set, such as the π or the slash of π/2, marks the text as an exact
  // form. The 0 sends the caller to a check that needs no last digit.
  if (mantissa.find_first_not_of("-0123456789.") != std::string::npos) return 0;
  const std::size_t point = mantissa.find('.');
  // Counts the characters behind the point: "7.389" has size 5 and its point at 1, which leaves 3.
  // A whole number such as "403" has none, so its unit is 1.
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent =
      exponent_at == std::string::npos ? 0 : std::stoi(text.substr(exponent_at + 1));
  // The exponent shifts the last digit along with the others: "1.25E-7" has 2 decimals, and its
  // unit is 10^(-7 - 2) = 1E-9.
  return std::pow(10.0L, exponent - decimals);
}

// Every digit of a value that the dialog shows holds: the text is within a unit of its last digit
// of the value, to 60 digits, at the very point typed. Where a digit does not, it shows "??".
TEST(RealValues, AValueShowsOnlyTheDigitsThatHold) {
  // The point stays a text, so that the trace can print it as it is written here; strtold makes
  // the number from it.
  struct Case {
    const char* y;
    const char* point;
    // The reference. For sin(π*x) at whole points it is a tiny number such as -1.14e-60 instead of
    // 0, far below the unit of a text that shows 0.
    Extended value;
  };
  // Exact points, in families where the evaluator loses digits: (1+a/x)^(b*x), the rounding of π
  // and cancellations far out, quotients near 0, sines of large arguments.
  const Case cases[] = {
      {"(1-1/x)^(-1*x)", "1E2", 2.7319990264290260038L},
      {"(1+3/x)^(2*x)", "1E3", 399.82140487773407841L},
      {"(1+2/x)^(1*x)", "1E4", 7.3875786324546831459L},
      {"(1+1/x)^(2*x)", "1E5", 7.3889822092317076136L},
      {"(1+5/x)^(2*x)", "1E6", 22025.915141880545595L},
      {"(1+3/x)^(2*x)", "1E7", 403.42843040705698486L},
      {"(1-1/x)^(1*x)", "1E8", 0.36787943933204510807L},
      {"(1+2/x)^(1*x)", "1E9", 7.3890560841525380639L},
      {"(1-1/x)^(1*x)", "1E10", 0.36787944115304834954L},
      {"(1+5/x)^(-1*x)", "1E11", 0.0067379469999277104715L},
      {"(1+1/x)^(-1*x)", "1E12", 0.36787944117162626132L},
      {"(1-1/x)^(2*x)", "1E13", 0.13533528323659915837L},
      {"(1+1/x)^(-1*x)", "1E14", 0.36787944117144416099L},
      {"(1-1/x)^(2*x)", "1E15", 0.13533528323661255656L},
      {"(1+1/x)^(-1*x)", "1E16", 0.36787944117144233999L},
      {"(1-1/x)^(2*x)", "1E17", 0.13533528323661269054L},
      {"sin(π*x)", "1E1", -1.1419936994248698005e-60L},
      {"cos(π*x)+x-x", "1E1", 1.0L},
      {"sqrt(x^2+1)-x", "1E1", 0.049875621120890270219L},
      {"sin(π*x)", "1E2", -3.1333585883404351468e-59L},
      {"cos(π*x)+x-x", "1E2", 1.0L},
      {"sqrt(x^2+1)-x", "1E2", 0.0049998750062496094023L},
      {"sin(π*x)", "1E3", 5.2825233924469407243e-60L},
      {"cos(π*x)+x-x", "1E3", 1.0L},
      {"sqrt(x^2+1)-x", "1E3", 0.00049999987500006249996L},
      {"sin(π*x)", "1E4", 5.2825233924469407243e-59L},
      {"cos(π*x)+x-x", "1E4", 1.0L},
      {"sqrt(x^2+1)-x", "1E4", 0.000049999999875000000625L},
      {"sin(π*x)", "1E5", -1.9863324123250695074e-56L},
      {"cos(π*x)+x-x", "1E5", 1.0L},
      {"sqrt(x^2+1)-x", "1E5", 4.999999999875e-6L},
      {"sin(π*x)", "1E6", -3.5500629532543837568e-56L},
      {"cos(π*x)+x-x", "1E6", 1.0L},
      {"sqrt(x^2+1)-x", "1E6", 4.99999999999875e-7L},
      {"sin(π*x)", "1E7", -1.660067188925143281e-54L},
      {"cos(π*x)+x-x", "1E7", 1.0L},
      {"sqrt(x^2+1)-x", "1E7", 4.9999999999999875e-8L},
      {"sin(π*x)", "1E8", -6.1601847404537935674e-54L},
      {"cos(π*x)+x-x", "1E8", 1.0L},
      {"sqrt(x^2+1)-x", "1E8", 4.999999999999999875e-9L},
      {"sin(π*x)", "1E9", -2.2864964178530016356e-52L},
      {"cos(π*x)+x-x", "1E9", 1.0L},
      {"sqrt(x^2+1)-x", "1E9", 4.9999999999999999987e-10L},
      {"sin(π*x)", "1E10", -9.5011406280690381251e-52L},
      {"cos(π*x)+x-x", "1E10", 1.0L},
      {"sqrt(x^2+1)-x", "1E10", 5.0e-11L},
      {"sin(π*x)", "1E11", -2.5537728888622212002e-50L},
      {"cos(π*x)+x-x", "1E11", 1.0L},
      {"sqrt(x^2+1)-x", "1E11", 5.0e-12L},
      {"sin(π*x)", "1E12", -1.6984881816327185934e-49L},
      {"cos(π*x)+x-x", "1E12", 1.0L},
      {"sqrt(x^2+1)-x", "1E12", 5.0e-13L},
      {"sin(π*x)", "1E13", -2.3827159474163206788e-48L},
      {"cos(π*x)+x-x", "1E13", 1.0L},
      {"sqrt(x^2+1)-x", "1E13", 5.0e-14L},
      {"(exp(x)-1)/x", "0.03125", 1.01578903997128547L},
      {"ln(1+x)/x", "0.03125", 0.98469307733611802787L},
      {"(1-cos(x))/x^2", "0.03125", 0.49995931122035789698L},
      {"(exp(x)-1)/x", "0.00390625", 1.0019556706169788016L},
      {"ln(1+x)/x", "0.00390625", 0.99805194640827469157L},
      {"(1-cos(x))/x^2", "0.00390625", 0.49999936421744577164L},
      {"(exp(x)-1)/x", "0.00048828125", 1.0002441803662809624L},
      {"ln(1+x)/x", "0.00048828125", 0.99975593881876723412L},
      {"(1-cos(x))/x^2", "0.00048828125", 0.49999999006589261638L},
      {"(exp(x)-1)/x", "0.00006103515625", 1.0000305181990161904L},
      {"ln(1+x)/x", "0.00006103515625", 0.99996948366358159218L},
      {"(1-cos(x))/x^2", "0.00006103515625", 0.49999999984477957092L},
      {"(exp(x)-1)/x", "0.00000762939453125", 1.0000038147069669203L},
      {"ln(1+x)/x", "0.00000762939453125", 0.99999618532213681762L},
      {"(1-cos(x))/x^2", "0.00000762939453125", 0.4999999999975746808L},
      {"(exp(x)-1)/x", "0.00000095367431640625", 1.0000004768373097856L},
      {"ln(1+x)/x", "0.00000095367431640625", 0.99999952316314496156L},
      {"(1-cos(x))/x^2", "0.00000095367431640625", 0.49999999999996210439L},
      {"(exp(x)-1)/x", "0.00000011920928955078125", 1.0000000596046471439L},
      {"ln(1+x)/x", "0.00000011920928955078125", 0.99999994039535996156L},
      {"(1-cos(x))/x^2", "0.00000011920928955078125", 0.49999999999999940788L},
      {"(exp(x)-1)/x", "0.00000001490116119384765625", 1.0000000074505806339L},
      {"ln(1+x)/x", "0.00000001490116119384765625", 0.99999999254941947709L},
      {"(1-cos(x))/x^2", "0.00000001490116119384765625", 0.49999999999999999075L},
      {"(exp(x)-1)/x", "0.00000000186264514923095703125", 1.0000000009313225752L},
      {"ln(1+x)/x", "0.00000000186264514923095703125", 0.99999999906867742654L},
      {"(1-cos(x))/x^2", "0.00000000186264514923095703125", 0.49999999999999999986L},
      {"(exp(x)-1)/x", "0.00000000023283064365386962890625", 1.0000000001164153218L},
      {"ln(1+x)/x", "0.00000000023283064365386962890625", 0.99999999988358467819L},
      {"(1-cos(x))/x^2", "0.00000000023283064365386962890625", 0.5L},
      {"(exp(x)-1)/x", "0.00000000002910383045673370361328125", 1.0000000000145519152L},
      {"ln(1+x)/x", "0.00000000002910383045673370361328125", 0.99999999998544808477L},
      {"(1-cos(x))/x^2", "0.00000000002910383045673370361328125", 0.5L},
      {"(exp(x)-1)/x", "0.00000000000363797880709171295166015625", 1.0000000000018189894L},
      {"ln(1+x)/x", "0.00000000000363797880709171295166015625", 0.9999999999981810106L},
      {"(1-cos(x))/x^2", "0.00000000000363797880709171295166015625", 0.5L},
      {"sin(x)", "82195058580", -0.99550468947121992527L},
      {"tan(x)/1000", "82195058580", 0.010510831769853807527L},
      {"sin(x)", "46987831762", 0.54987403123409901696L},
      {"tan(x)/1000", "46987831762", 0.00065833656106980911196L},
      {"sin(x)", "88519368099", 0.88558057728596590982L},
      {"tan(x)/1000", "88519368099", -0.0019065827474718300903L},
      {"sin(x)", "95466262979", -0.67838302413769773599L},
      {"tan(x)/1000", "95466262979", 0.00092333638665011350194L},
      {"sin(x)", "72217799430", -0.022375176219543285116L},
      {"tan(x)/1000", "72217799430", 0.000022380779372866082147L},
      {"sin(x)", "13490369138", 0.32658436936906111126L},
      {"tan(x)/1000", "13490369138", -0.00034553047799273704866L},
      {"sin(x)", "55730261890", -0.58459556390138038323L},
      {"tan(x)/1000", "55730261890", 0.00072054437564626168832L},
      {"sin(x)", "41884288009", -0.1062937635733563424L},
      {"tan(x)/1000", "41884288009", 0.00010689937305511302151L},
      {"sin(x)", "71639344175", 0.92308742523349192944L},
      {"tan(x)/1000", "71639344175", -0.0024001846040507336183L},
      {"sin(x)", "21839547507", -0.72607891262296204891L},
      {"tan(x)/1000", "21839547507", 0.0010559437083779108369L},
      {"sin(x)", "96463127683", -0.79361370896101393385L},
      {"tan(x)/1000", "96463127683", -0.0013043804491463172515L},
      {"sin(x)", "35010925874", 0.43165992687427990237L},
      {"tan(x)/1000", "35010925874", 0.00047853935395883491614L},
      {"sin(x)", "21693558822", -0.98658969702330510298L},
      {"tan(x)/1000", "21693558822", -0.0060445391033162833254L},
      {"sin(x)", "2793063085", 0.82620150293192436489L},
      {"tan(x)/1000", "2793063085", -0.0014665221419349247745L},
      {"sin(x)", "47894117232", 0.02812133519965827339L},
      {"tan(x)/1000", "47894117232", -0.000028132461108370638586L},
      {"sin(x)", "81130525206", 0.89527395879821184716L},
      {"tan(x)/1000", "81130525206", 0.0020095212868519148809L},
      {"sin(x)", "58302733581", 0.92020765243275881733L},
      {"tan(x)/1000", "58302733581", 0.0023508835721620559916L},
      {"sin(x)", "38933809736", -0.66713331119292369187L},
      {"tan(x)/1000", "38933809736", -0.00089555506347004529733L},
      {"sin(x)", "64409984491", 0.97587036401644012427L},
      {"tan(x)/1000", "64409984491", 0.0044692795513660688984L},
      {"sin(x)", "49253035252", -0.75083713610654947229L},
      {"tan(x)/1000", "49253035252", 0.0011367925340526345664L},
  };
  // A row answered with no value does not fail by itself. The two counters keep such rows visible
  // and bounded after the loop.
  int refused = 0;
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(concat(c.y, " at ", c.point));
    const Real6 point(std::strtold(c.point, nullptr));
    // The references hold at the very point written, so Real6 must keep it without rounding. If
    // the way back to Extended changed it, the row would compare values of two different points;
    // the assertion ends the test there.
    ASSERT_EQ(Extended(point), std::strtold(c.point, nullptr));
    const PointValues values = values_at(typed_function(c.y), point, PointReading::Exact);
    const Value y = values.y.left;
    if (!y) {
      ++refused;
      continue;
    }
    ++shown;
    const std::string text = format_number(*y);
    // The limit has to be asked for first: it is good to about three decimals only and would fail
    // the check by last digit if its text showed more.
    if (values.y.is_limit) {
      // Where the evaluator refuses the value, the limit stands in for it, with three decimals.
      EXPECT_NEAR(*y, c.value, 0.0051L) << text;
    } else if (const Extended place = last_place(text); place > 0) {
      // The text is read back and measured, not *y, because the promise concerns the digits shown.
      // For the reference 0.36787944117..., a text "0.367879441" has the unit 1E-9 and is off by
      // about 1.7E-10, so it passes.
      EXPECT_LE(std::abs(number_text_value(text) - c.value), place) << text;
    } else {
      // An exact form has no last digit, so the number behind it is held to a millionth of the
      // reference: for 0.5 that allows 5E-7.
      EXPECT_NEAR(*y, c.value, 1e-6L * std::abs(c.value)) << text;
    }
  }
  std::cout << "values at exact points: " << shown << " shown, " << refused << " answered ??\n";
  // Without this, an evaluator that refused each point would pass. More than half of the rows must
  // show a value.
  EXPECT_GT(shown, refused);
}

// At a point that the number holds exactly, a function that is defined there has its value, jump
// or no jump. At a rounded point, a jump among the points within its rounding leaves no value,
// however small it is.
TEST(RealValues, TheValueAtAnExactPointIsTheFunctionsOwn) {
  // One expected answer: a number where the function has its own value at the point, or nullopt
  // where a jump within the rounding must leave none.
  struct Case {
    const char* y;
    Extended point;
    PointReading reading;
    Value value;
  };
  // In the second row the terms at 1 are 1*0 + 5*1 = 5, while points beside it give about 1, so a
  // value taken from neighbours would be caught. In the rounded rows the jump is tiny:
  // 1E-6*sgn(x-0.1) goes from -1E-6 to 1E-6 at 0.1. The last row shows that rounding alone costs
  // no value where the function is smooth.
  const Case cases[] = {
      {"ent(x)+ent(-x)", 2, PointReading::Exact, 0},
      {"x^2*bo(x<>1)+5*bo(x=1)", 1, PointReading::Exact, 5},
      {"sgn(x-1)", 1, PointReading::Exact, 0},
      {"ent(x)", 3, PointReading::Exact, 3},
      {"1E-6*sgn(x-0.1)", 0.1L, PointReading::Rounded, std::nullopt},
      {"1E-9*ent(10*x)", 0.7L, PointReading::Rounded, std::nullopt},
      {"sin(π*x)", 1, PointReading::Exact, 0},
      {"x^3", 1.1L, PointReading::Rounded, 1.331L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // No check here that Real6 keeps the point: 0.1, 0.7 and 1.1 are no finite binary fractions,
    // which is why their rows are read as Rounded.
    const PointValues values = values_at(typed_function(c.y), Real6(c.point), c.reading);
    if (!c.value) {
      // Either answer will do, a limit or nothing at all; only a number given as the function's
      // own value fails. value_or prints it, with 0 for an empty one.
      EXPECT_TRUE(values.y.is_limit || !values.y.left) << values.y.left.value_or(0);
      // The checks below dereference c.value, which is empty in this row.
      continue;
    }
    // A limit might happen to equal the expected number, yet it would not be the function's own
    // value, so it is ruled out before the numbers are compared.
    ASSERT_FALSE(values.y.is_limit);
    // Guards the dereference that follows; as an assertion it leaves the test at once.
    ASSERT_TRUE(values.y.left);
    // The tolerance is absolute because several expected values are 0, where a relative one would
    // allow nothing.
    EXPECT_NEAR(*values.y.left, *c.value, 1e-9L);
  }
  // The limit where there is no value, as before.
  const PointValues pole = values_at(typed_function("1/sin(π*x)"), 1, PointReading::Exact);
  // The table above expects sin(π*x) to be 0 at 1, so this quotient divides by 0 there and has no
  // value of its own, even though the point is exact.
  EXPECT_TRUE(pole.y.is_limit);
}

}  // namespace
}  // namespace orvalto::real
