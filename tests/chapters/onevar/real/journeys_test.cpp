/*
 * Plays whole sessions of the real-function part through a scripted user and compares what the
 * screen, the printer and saved files show with results known from calculus. A test enters a
 * function, picks menu items, answers their prompts in order and looks for texts, so its steps
 * depend on the page that the step before left open. Seeing "Problems:" stands for being back at
 * the menu. The larger tests are tables whose rows give the inputs first and the expected texts
 * after them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

using testing::HasSubstr;
using Texts = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so a function, parameter or result cannot leak
// from one test into the next. Within a test the same session goes on, and table rows follow one
// another in it.
class RealJourney : public testing::Test {
 protected:
  RealJourney() { user.enter("Real functions"); }

  // The item becomes one line of the script and the answers are given only after it, in the order
  // in which the dialog asks. A missing or extra answer would shift the input that follows.
  void choose(std::string_view item, const Texts& answers = {}) {
    user.run(concat("choose ", item));
    user.answer(answers);
  }
  // y, and what else is asked: y1, x, p, q.
  void new_function(const Texts& answers) { choose("New function", answers); }

  void expect(const Texts& texts) {
    for (const std::string& text : texts) user.run("expect " + text);
  }
  // The texts have to be looked for before Space, which closes the page that shows them.
  void expect_and_return(const Texts& texts) {
    expect(texts);
    user.run("key Space");
  }
  void leave_plot() { user.run("key Esc Esc\nexpect Problems:"); }
  // For each: the function, the point, and the lines that the dialog shows.
  void expect_values(std::span<const Texts> cases) {
    // A row needs at least the function and the point; whatever follows, one text or several, is
    // expected on the same dialog page.
    for (const Texts& c : cases) {
      new_function({c[0]});
      choose("Function values / limits", {c[1]});
      expect({c.begin() + 2, c.end()});
      // Some results end in a question about saving x,y. It has to be declined before Esc, so that
      // the next row starts from the menu.
      user.run(user.shows("(y/n)") ? "type n\nkey Esc" : "key Esc");
    }
  }

  Journey user;
};

// Without a function, Roots leads straight back to the menu. The input x+t is refused and stays
// editable: Backspace leaves x+, and typing sin(x makes x+sin(x, which is accepted with the
// bracket closed. The fifth derivative, cos(x), opens the second page.
TEST_F(RealJourney, AFunctionIsCorrectedUntilItCompiles) {
  user.run("choose Roots\nexpect Problems:");
  new_function({"x+t"});
  user.run(R"(
    expect Syntax error: Wrong variable!
    key End Backspace
    type sin(x
    key Enter
    expect y= x+sin(x)
    choose Derivatives
    expect y''= -sin(x)
    expect y''''= sin(x)
    key Space
    expect (5)
    expect y   = cos(x)
    key Space
    choose Quit
    expect Number puzzles
  )");
}

TEST_F(RealJourney, TheHigherDerivativesEndWithTheLastThatFitsOnThePage) {
  new_function({"exp(-x^2)"});
  user.run("choose Derivatives\nkey Space\nexpect (5)\nexpect (11)");
  // This absence means something only because (11) has just been found on the same page; on an
  // earlier page it would hold trivially.
  EXPECT_FALSE(user.shows("(12)"));
  user.run("key Space\nexpect Problems:");
}

TEST_F(RealJourney, TextbookLimits) {
  // Rows are function, point, expected lines. The inputs 00 and -00 stand for ∞ and -∞, "=" marks
  // a value and "==>" a limit, and two lines appear where the sides differ: ent(10*x) at 0.7 steps
  // from 6 to 7, while at 0.75 it is simply ent(7.5)= 7. Several rows mislead at moderate x:
  // x^8-30*x^7 is negative up to x=30, and x/(ln(x))^12 falls until x=e^12, about 163000, before
  // it grows.
  const Texts cases[] = {
      {"sin(x)/x", "0", "x ==> 0:  y ==> 1    Save x,y (y/n)?"},
      {"x^2", "3", "x= 3:  y= 9"},
      {"1/x", "0", "x ==> -0:  y ==> -∞", "x ==> +0:  y ==> ∞"},
      {"abs(x-1)/(x-1)", "1", "x ==> 1 -0:  y ==> -1", "x ==> 1 +0:  y ==> 1"},
      {"x*ln(x)", "0", "x ==> -0:  y: ??", "x ==> +0:  y ==> 0"},
      {"sin(1/x)", "0", "x= 0:  y: ??"},
      {"1/x", "-00", "x ==> -∞:  y ==> 0"},
      {"(1+1/x)^x", "00", "x ==> ∞:  y ==> 2.72"},
      {"tan(x)", "00", "x ==> ∞:  y: ??"},
      {"(1-cos(x))/x^2", "0", "x ==> 0:  y ==> 1/2"},
      {"x^x", "0", "x ==> -0:  y: ??", "x ==> +0:  y ==> 1"},
      {"sqrt(x^2+x)-x", "00", "x ==> ∞:  y ==> 1/2"},
      {"(2*x+1)/(x-3)", "-00", "x ==> -∞:  y ==> 2"},
      {"arctan(x)", "00", "x ==> ∞:  y ==> π/2"},
      {"x", "1/0", "Not defined!"},
      {"(1+1/ln(x))^ln(x)", "00", "x ==> ∞:  y ==> 2.72"},
      {"cos(ln(ln(x)))", "00", "x ==> ∞:  y: ??"},
      {"(5*x^2-206*x+36)/(2*x^2-636*x-494)", "00", "x ==> ∞:  y ==> 2.5"},
      {"x^8-30*x^7", "00", "x ==> ∞:  y ==> ∞"},
      {"(1+1/ln(-x))^ln(-x)", "-00", "x ==> -∞:  y ==> 2.72"},
      {"x/(ln(x))^12", "00", "x ==> ∞:  y ==> ∞"},
      {"x*sin(ln(x))", "00", "x ==> ∞:  y: ??"},
      {"5E-7*sin(x)", "00", "x ==> ∞:  y: ??"},
      {"(pi/2-arctan(x))*exp(x)", "00", "x ==> ∞:  y ==> ∞"},
      {"sin(x-1)/(x-1)*3E9", "1", "x ==> 1:  y ==> 3E9"},
      {"ent(10*x)", "0.7", "x ==> 0.7 -0:  y ==> 6", "x ==> 0.7 +0:  y ==> 7"},
      {"ent(10*x)", "0.75", "x= 0.75:  y= 7"},
      {"0.01*abs(x)/x", "0", "x ==> -0:  y ==> -0.01", "x ==> +0:  y ==> 0.01"},
      {"ln(abs(sin(x)))", "pi", "x ==> π:  y ==> -∞"},
  };
  expect_values(cases);
  // With a second expression the curve is given by t, the first being y and the second x. Both
  // sides are listed because y differs, although x tends to 1 on each.
  new_function({"1/t", "sin(t)/t"});
  choose("Function values / limits", {"0"});
  expect({"t ==> -0:  x ==> 1  y ==> -∞", "t ==> +0:  x ==> 1  y ==> ∞"});
}

// Where the digits of a value do not hold, a value is only the trace of a rounding, or the way to
// the point crosses a pole, the dialog says so; at a point that the number holds exactly, the
// value is the function's own; the values nearest the point decide a limit that moderate values
// farther out would misread.
TEST_F(RealJourney, ValuesAndLimitsAtTheEdges) {
  // In the first row, x=0.001 still gives about 1E-60*e^100, or 3E-17, but x=0.0001 gives
  // 1E-80*e^1000, which is huge; only the nearest values reveal ∞. The logarithm row leaves
  // (100*x)^3/3, hence 1E6/3, and the arctan row (100*x)^5/5, hence 2E9, after the leading terms
  // cancel.
  const Texts cases[] = {
      {"x^20*exp(0.1/x)", "0", "x ==> -0:  y ==> 0", "x ==> +0:  y ==> ∞"},
      {"exp(-0.1/x^2)/x^20", "0", "x ==> 0:  y ==> 0"},
      {"1/x^5", "1E-8", "x= 1E-8:  y: ??"},
      {"exp(1/x)", "0.01", "x= 0.01:  y: ??"},
      {"2/x^3", "-1E-12", "x= -1E-12:  y= -2E36"},
      {"sgn(sin(1/x))", "0", "x= 0:  y: ??"},
      {"sin(1/x)/1000", "0", "x= 0:  y: ??"},
      {"(ln(1+100*x)-(100*x-5000*x^2))/x^3", "0", "x ==> 0:  y ==> 333333.33"},
      {"(arctan(100*x)-(100*x+(-1000000/3)*x^3))/x^5", "0", "x ==> 0:  y ==> 2E9"},
      // -500000 from the series of ln(1+u); 4*7^3*1E5; 3E7*e^2 = 221671682.97, in whole numbers.
      {"(ln(1+1000*x)-1000*x)/x^2", "0", "x ==> 0:  y ==> -500000"},
      {"1E5*(x^4-2401)/(x-7)", "7", "x ==> 7:  y ==> 137200000"},
      {"3E7*(1+2/x)^x", "00", "x ==> ∞:  y ==> 221671683"},
      {"exp(1E-6*x)/x^1000", "00", "x ==> ∞:  y: ??"},
      {"exp(x)-x^1000", "00", "x ==> ∞:  y: ??"},
      {"1E-6*sgn(sin(x))", "00", "x ==> ∞:  y: ??"},
      {"1E-5*(x-ent(x))", "00", "x ==> ∞:  y: ??"},
      {"sin(x)/x^0.3", "00", "x ==> ∞:  y ==> 0"},
      {"(1+1/x)^x", "1E15", "x= 1E15:  y= 2.718"},
      {"sin(pi*x)", "1E12", "x= 1E12:  y: ??"},
      {"ent(x)+ent(-x)", "2", "x= 2:  y= 0"},
      {"x^2*bo(x<>1)+5*bo(x=1)", "1", "x= 1:  y= 5"},
      {"1E-6*sgn(x-0.1)", "0.1", "x= 0.1:  y: ??"},
  };
  expect_values(cases);
}

// With p=3 the function is x^3-3*x: roots at ±√3, maximum y=2 at x=-1, inflection at 0. The
// integral is entered from 1 to 0 but reported over (0, 1), as 1/4-3/2= -1.25 and not with the
// sign turned.
TEST_F(RealJourney, ACurveDiscussionIsListedAndPrinted) {
  user.attach_printer();
  new_function({"x^3-p*x", "3"});
  choose("Roots", {"1", "2"});
  expect_and_return({"ROOT:   x=√3"});
  choose("Roots", {"-2"});
  user.run("key Esc");
  expect_and_return({"NULLSTELLE:   x=-√3"});
  choose("Extrema", {"-2"});
  expect_and_return({"LOCAL MAXIMUM:   x=-1      y=2"});
  choose("Inflection points", {"1"});
  expect_and_return({"x=0      y=0"});
  choose("Integrals and applications", {"1", "0"});
  expect_and_return({"Integral= -1.25"});

  // The list is ordered by position, not by discovery: -√3 was found second and is still N(1). The
  // same texts are looked for on the screen and on paper.
  const Texts results{" p=3",        "N(1)=-√3",
                      "N(2)=√3",     "E(1)=-1                y=2 max",
                      "W(1)=0",      "(0, 1):                S(1)=-1.25",
                      "(arc length)"};
  choose("Show results");
  expect_and_return(results);
  user.run("choose Print results\ntype n");
  for (const std::string& text : results) EXPECT_THAT(user.printed(), HasSubstr(text));
  EXPECT_THAT(user.printed(), HasSubstr(" y'(p)= -x"));

  // Esc leaves p at 3, which the next step relies on: p+1 is worked out from the old value and
  // gives 4.
  user.run("choose Change parameter\nkey Esc\nexpect WARNING!");
  choose("Change parameter", {"p+1"});
  user.run("choose Show results\nexpect Parameter: p=4");
  EXPECT_FALSE(user.shows("WARNING!"));
}

// Between 0.5 and 1 tan(x) stays positive, so the interval is refused. Between 1 and 2 the sign
// does change, but at the pole π/2, and Show results then has nothing to list and falls back to
// the menu.
TEST_F(RealJourney, APoleIsNotStoredAsARoot) {
  new_function({"tan(x)"});
  choose("Roots", {"0.5", "1"});
  user.run("expect y(a)*y(b) > 0 !\ntype x1");
  user.answer({"1", "2"});
  expect_and_return({"Domain of definition was leaved !!"});
  user.run("choose Show results\nexpect Problems:");
}

TEST_F(RealJourney, TextbookIntegrals) {
  const Texts cases[] = {
      {"x", "0", "1", "Integral=  Area= 1/2", "Arc length= √2", "area:  x= 2/3, y= 1/3",
       "Volume of the revolution solid= π/3", "curve: x= 1/2, y= 1/2", "solid= 4.4429"},
      {"1/x^2", "00", "1", "(1, ∞):         Integral= 1"},
      {"exp(-abs(x))", "-00", "00", "(-1, 1):", "(-∞, -1):", "(1, ∞):", "Integral= 2"},
      {"1/sqrt(x)", "0", "1", "Integral= 2"},
      {"1/x", "0", "1", "The integral is divergent!"},
      {"ln(x)", "-1", "1", "The integral cannot be calculated!"},
      {"0.01/(x*ln(x))", "0", "0.5", "The integral is divergent!"},
      {"1/x^0.999", "0", "1", "(0, 1):         Integral= 1000"},
      {"x*sin(x)", "0", "1E7", "The integral cannot be calculated!"},
  };
  for (const Texts& c : cases) {
    new_function({c[0]});
    choose("Integrals and applications", {c[1], c[2]});
    expect_and_return({c.begin() + 3, c.end()});
  }
}

// Right at the border of convergence, at ends that a stored number misses, with steps, and over a
// long interval: each to the digits that hold.
TEST_F(RealJourney, HardIntegralsToTheirShownDigits) {
  // The power rows follow from 1/(1-a): exponent 0.9999 gives 10000 and 0.99 gives 100. Neither
  // 2.72 nor 1.71 is exact in binary, so the singular end lies slightly off the stored limit. For
  // (sin(x))^2 the value is 50000-sin(2E5)/4.
  const Texts cases[] = {
      {"1/(1-x)^0.9999", "0", "1", "Integral= 10000"},
      // A value far below its error bound that the digits shown still hold.
      {"sin(x)", "0", "2*pi", "Integral= 0", "Arc length= 7.6404"},
      {"1/x^1.00001", "1", "00", "Integral= 100000"},
      {"1/(x-2.72)^0.99", "2.72", "3.72", "Integral= 100"},
      {"1/(x-1.71)^0.99", "1.71", "2.71", "Integral= 100"},
      {"sgn(x-1)", "0", "1", "Integral= -1"},
      {"bo(x<1)", "0", "2", "Integral=  Area= 1", "Volume of the revolution solid= π"},
      {"(sin(x))^2", "0", "1E5", "Integral=  Area= 50000.0179", "Arc length= 121600.68"},
      {"exp(0.2*sin(exp(0.3*(x^3))))", "1.53", "2.95", "Arc length= 283.3615",
       "Surface of the revolution solid= 1815.808"},
  };
  for (const Texts& c : cases) {
    new_function({c[0]});
    choose("Integrals and applications", {c[1], c[2]});
    expect_and_return({c.begin() + 3, c.end()});
  }
}

TEST_F(RealJourney, TaylorOrdersFromDifferencesShowTheDigitsThatHold) {
  new_function({"exp(0.3*((cos(x^3))^2))"});
  choose("Series");
  choose("Taylor", {"1.685"});
  expect_and_return({"-940.75184*(x-1.685)^5", "-9964.6437*(x-1.685)^7"});
  // Far out this is nearly 1.3/4= 0.325 with a slope of about -0.4225/x^2, so only a tiny linear
  // term is expected before the dots.
  new_function({"((x)*(1.3*x))/(1+(x+(x-1.3))^2)"});
  choose("Series");
  choose("Taylor", {"12345.6789"});
  expect_and_return({"y= 0.32503-2.7723E-9*(x-12345.6789)+..."});
}

// The constant term is the mean of x^2 over the interval, 1E12+2.3E6+2.3^2/3, shown as
// 1.0000023E12.
TEST_F(RealJourney, AFourierSeriesFarFromZero) {
  new_function({"x^2"});
  choose("Series");
  choose("Fourier", {"1E6", "1E6+2.3"});
  expect_and_return({"y= 1.0000023E12-645330*cos(", "The results now are available"});
}

TEST_F(RealJourney, EscBreaksOffAnIntegral) {
  new_function({"sin(1E9*x^2)*1000"});
  choose("Integrals and applications", {"0"});
  // Enter starts the integral and Esc follows in the same command, while the integrand has some
  // 1.6E8 oscillations to get through. Nothing may be stored, so Show results ends at the menu.
  user.run("type 1\n!key Enter Esc\nchoose Show results\nexpect Problems:");
}

// With p=1 the function is just y1, and ln(x) must stay switched off, or x=-2 would have no value.
// End puts the cursor behind the old y1, so x becomes x*q; with q=5 the value at -2 is -10.
TEST_F(RealJourney, ANewY1DropsTheSeriesAndResolvesTheConditionsAgain) {
  new_function({"y1*bo(p=1)+ln(x)*bo(p=2)", "x", "1"});
  choose("Series");
  choose("Taylor", {"-1"});
  expect_and_return({"y= -1+(x+1)+..."});
  choose("Auxiliary function y1");
  user.run("key End");
  user.answer({"*q", "5"});
  choose("Graphical representation", {"-2", "2"});
  EXPECT_FALSE(user.shows("t Taylor"));
  leave_plot();
  choose("Function values / limits", {"-2"});
  expect({"y1= x*q", "x= -2:  y= -10"});
}

TEST_F(RealJourney, TheSeriesBecomeOverlays) {
  new_function({"x"});
  choose("Series");
  // The coefficients of x over one period are 2, -1, 2/3, and 0.3183099*π is 1, so the first term
  // is 2*sin(x).
  choose("Fourier", {"1", "0", "-pi", "pi"});
  expect_and_return({"y= 2*sin(0.3183099*π*x)-sin(0.6366198*π*x)+2/3*sin(", "now are available"});
  choose("Graphical representation", {"-7", "7"});
  user.run("expect f Fourier\ntype f1ie");
  expect({"y'", "inverse", "evolute"});
  leave_plot();
}

TEST_F(RealJourney, ParameterCurvesLeaveTheParameterAsItWas) {
  new_function({"p*sin(t)", "cos(t)", "1"});
  choose("Graphical representation", {"0", "2pi"});
  user.run("type p");
  user.answer({"0.5"});
  user.run("key PgDn Left\ntype gs");
  expect({"p=1.0000", "p=0.5000", "x= cos(t)"});
  leave_plot();
  // The graph added a curve for p=0.5. A maximum of y=1 shows that p is 1 again; a leftover 0.5
  // would give y=0.5.
  choose("Extrema", {"1"});
  expect({"LOCAL MAXIMUM:   t=π/2   x=0   y=1"});
}

TEST_F(RealJourney, AGraphHoldsFifteenParameterCurves) {
  new_function({"p*x", "1"});
  choose("Graphical representation", {"0", "1"});
  // The curve for p=1 is already there, so p=2 to 15 brings the count to fifteen. Each round first
  // checks that another parameter is still offered.
  for (int p = 2; p <= 15; ++p) user.run(concat("expect p parameter\ntype p", p, "\nkey Enter"));
  EXPECT_FALSE(user.shows("p parameter"));
  user.run("type p\nclick 300 250\nexpect Coordinates:\nclick 300 250\nexpect p=15.0000");
  leave_plot();
}

TEST_F(RealJourney, InequalitiesLeaveTheFunctionItsParameters) {
  new_function({"p*x", "7"});
  choose("Inequalities/implicit funct.", {"x^2"});
  user.run("expect There is no proposition!\nkey End");
  // The refused x^2 is completed to x^2<p. With p=2 the border is -√2= -1.41, and p=10 adds -3.16
  // beside it. The function's own p=7 has to survive both.
  user.answer({"<p", "", "2", "-5", "5"});
  expect({"-1.41", "p=2.0000"});
  user.run("type p");
  user.answer({"10"});
  expect({"-1.41", "-3.16"});
  leave_plot();
  expect({"Parameter: p=7"});
}

TEST_F(RealJourney, SaveAndLoad) {
  new_function({"y1+p", "t^2", "2t", "1"});
  choose("Inequalities/implicit funct.", {"y>x", ""});
  user.run("key Esc\nchoose Save");
  user.save_as("curve");
  // The fields are y1, y, x and the inequality, with 2t written out as 2*t. The value of p is not
  // among them, so it is asked for again on loading.
  EXPECT_EQ(user.read_file("curve.fkt"), "t^2;y1+p;2*t;y>x;");

  // Another function replaces the saved one first, so the result below can only come from the
  // file: t=3 and p=4 give x=6 and y=9+4= 13.
  new_function({"x"});
  choose("Load");
  user.pick_file("curve.fkt");
  user.answer({"", "", "", "4"});
  choose("Function values / limits", {"3"});
  expect({"t= 3:  x= 6  y= 13"});
}

TEST_F(RealJourney, AFileWithoutAFunctionOrADamagedOneLeavesNoFunction) {
  // The second field is a valid y, but the 256 characters in the third spoil the file. Neither x^3
  // nor the x entered before may remain, which the return from Derivatives to the menu confirms.
  user.write_file("bad.fkt", ";x^3;" + std::string(256, 'x'));
  user.write_file("disc.fkt", ";;;x^2+y^2<4;");
  new_function({"x"});
  choose("Load");
  user.pick_file("bad.fkt");
  expect_and_return({"Wrong file format!"});
  user.run("choose Derivatives\nexpect Problems:\nchoose Load");
  user.pick_file("disc.fkt");
  user.answer({"", "", "-3", "3"});
  expect({"x^2+y^2<4", "g grid"});
  leave_plot();
}

TEST_F(RealJourney, ValuesAndRootsAreExportedAsAPointFile) {
  new_function({"x-2"});
  choose("Roots", {"0", "5"});
  user.run("key Space");
  choose("Function values / limits", {"1"});
  user.run("type y\nkey Esc\ntype y\nexpect Include the calculated roots\ntype y");
  user.save_as("points");
  using namespace std::string_literals;
  // The s suffix keeps the full length of each literal; as plain C strings they would end at the
  // first zero byte.
  EXPECT_EQ(user.read_file("points.dat"),
            "\x81\0\0\0\0\0\x81\0\0\0\0\x80"s  // (1, -1)
            "\x82\0\0\0\0\0\0\0\0\0\0\0"s);    // (2, 0)
}

}  // namespace
}  // namespace orvalto
