/*
 * Plays whole sessions as a user would: items are chosen, questions answered and keys pressed, and
 * what then stands on the screen, in files or on the printer is compared with solutions that can
 * be worked out by hand. The fixture enters the chapter before each test and keeps one Journey
 * through which its helpers act, so every step starts from the screen the last one left. A
 * question must be answered, or a page closed, before the next item is chosen. Files saved in a
 * test are read or loaded again later in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "kit/dialogs/point_file.h"
#include "platform/text.h"
#include "tests/deq/typed_problem.h"
#include "tests/support/journey.h"

namespace orvalto::deq {
namespace {

using testing::HasSubstr;
using testing::Not;

// The labels go into the choose command as they stand, so the three blanks in BOUNDARY and the odd
// wording are part of them.
constexpr std::string_view EQUATION = "DEQ of max. 5th order, Initial-value problem";
constexpr std::string_view BOUNDARY = "DEQ of second order,   Boundary-value problem";
constexpr std::string_view SYSTEM = "System of max. 5 DEQs of first order";
constexpr std::string_view LINEAR = "Linear DEQ of max. 5th order with constant coefficients";
constexpr std::string_view LINEAR_SYSTEM =
    "Syst. of max.3 lin.DEQs of 1th order with const. coeff.";
constexpr std::string_view STANDARD_STEPS = "Optimization of steps/standard";

class OdeJourney : public testing::Test {
 protected:
  OdeJourney() { user.enter("Differential equations"); }

  void choose(std::string_view item, const Texts& answers = {}) {
    user.run(concat("choose ", item));
    user.answer(answers);
  }
  // Answers questions that offer an old text.
  void replace(const Texts& answers) {
    // Four Backspaces clear an old text of at most four characters, such as 50*y or pi/2. Of a
    // longer one the beginning would stay in front of the new answer; retype is for those.
    for (const std::string& answer : answers) {
      user.run("key End Backspace Backspace Backspace Backspace");
      user.answer({answer});
    }
  }
  // The same for texts of up to 40 characters.
  void retype(const Texts& answers) {
    std::string erase = "key End";
    for (int i = 0; i < 40; ++i) erase += " Backspace";
    for (const std::string& answer : answers) {
      user.run(erase);
      user.answer({answer});
    }
  }
  void expect(const Texts& texts) {
    for (const std::string& text : texts) user.run("expect " + text);
  }
  void expect_and_go_on(const Texts& texts) {
    // The texts are looked for first, because Space closes the page that shows them.
    expect(texts);
    user.run("key Space");
  }
  // Prints the results of a run with the given step settings and returns the new listing.
  std::string printed_run(const Texts& step_answers) {
    choose("Optimization of steps/individually", step_answers);
    // The length is taken after the run and before printing, so the part returned is only what
    // this Print results added. The calling test must have attached a printer first.
    const std::size_t before = user.printed().size();
    choose("Print results");
    user.run("type n");
    return user.printed().substr(before);
  }
  void load(std::string_view name) {
    choose("Load problem");
    user.pick_file(name);
  }
  void save(std::string_view name) {
    choose("Save problem");
    user.save_as(name);
  }

  Journey user;
};

TEST_F(OdeJourney, AnInitialValueProblemFromInputToTheInterpolationChapter) {
  // In an equation the derivative is called Y1, so z is refused. The question stays open with the
  // refused text in it, hence replace and not a plain answer.
  choose(EQUATION, {"2", "z"});
  expect({"Please designate the derivative of Y by Y1!", "Syntax error: Wrong variable!"});
  replace({"-p*y"});
  // An interval from 0 to 0 is not taken: both ends are asked again with their old texts. Then
  // come Y, Y1 and the parameter p.
  user.answer({"0", "0"});
  replace({"0", "1"});
  user.answer({"0", "1", "4"});
  choose("Constant steplength");
  expect({"Number of steps (max.3605)?"});
  user.answer({"50"});

  choose("Change parameter");
  expect({"Actual:    p= 4"});
  // The new text may use the old value: p/4 with p= 4 gives 1. Y2= -y with Y= 0 and Y1= 1 at 0 is
  // sin(x), and 50 steps of 0.02 put x= 0.1 in row 6 and x= 0.5 in row 26.
  user.answer({"p/4"});
  choose("Show results");
  expect_and_go_on({"Y2= -p*y", "p=1", "Xanf= 0   Xend= 1", "Y1anf= 1",
                    "Taylor polynomial of 4th degree:", "y= x-1/6*x^3",
                    "6:   0.100000    0.099833"});
  user.run("expect 26:   0.500000    0.479426\nkey Esc");

  choose("Graphical representation");
  user.run("expect t Taylor\ntype tp1\nkey Enter\nexpect p=1.0000\nkey Esc Esc");
  choose("Save results");
  user.save_as("sine");
  choose("Quit");
  choose("Interpolation");
  choose("Load data");
  user.pick_file("sine.dat");
  // 50 steps give 51 points, since the start counts too.
  expect({"contains 51 points."});
}

TEST_F(OdeJourney, AnEquationIsSavedLoadedAndTurnedIntoTheOtherKinds) {
  choose("Save problem");
  choose(EQUATION, {"2", "exp(x)-y1", "0", "1", "0", "0"});
  choose(STANDARD_STEPS);
  choose("Modify/save problem");
  save("first");
  // The file holds the equation as a system of first order, with Z in the place of Y1. Loading has
  // to turn Z back, which the text Y2= EXP(X)-Y1 shows.
  EXPECT_EQ(user.read_file("first.ode"), "d22Z;Z,;EXP(X)-Z;m(X)-Z,;");

  // The header announces two equations and only one follows, so the file is refused.
  user.write_file("cut.ode", "d42z;Z,;");
  load("cut.ode");
  expect_and_go_on({"Wrong file!"});
  load("first.ode");
  expect({"Y2= EXP(X)-Y1"});
  user.run("key Enter Enter Enter Enter");
  choose(STANDARD_STEPS);

  // The solution is sinh(x).
  choose("Boundary-value problem");
  // Three Enters keep Xanf, Xend and Yanf from the initial-value problem; only the value at the
  // end is new.
  user.run("key Enter Enter Enter");
  user.answer({"sinh(1)"});
  choose(STANDARD_STEPS);
  choose("Initial-value problem");
  user.run("key Enter Enter Enter");
  // The slope of sinh(x) at 0 is 1. With it the initial-value problem has the same solution as the
  // boundary-value problem, and row 11 after 10 steps shows sinh(1)= 1.175201.
  replace({"1"});
  choose("Constant steplength", {"10"});
  choose("DEQ==>System of DEQs of ord.1");
  choose("Show results");
  expect_and_go_on({"Y'= Z", "Z'= EXP(X)-Z", "Zanf= 1", "11:   1.000000    1.17520"});

  choose("Modify/save problem");
  choose(BOUNDARY);
  user.run("key Enter\nexpect Xanf=");
}

TEST_F(OdeJourney, ABoundaryValueProblemWithAndWithoutASolution) {
  user.attach_printer();
  choose(BOUNDARY, {"-y", "0", "pi/2", "0", "1"});
  // The solution is sin(x). With 30 steps up to pi/2 row 11 lies at 10*pi/60= pi/6, where the sine
  // is 0.5.
  const std::string listing = printed_run({"30", "0"});
  EXPECT_THAT(listing, HasSubstr(" Yanf= 0   Yend= 1\n"));
  EXPECT_THAT(listing, HasSubstr(" 11:   0.523599    0.500000\n"));

  choose("Change boundary values");
  // Now the end is pi. Solutions that are 0 at 0 are multiples of sin(x), which is 0 again at pi,
  // so the value 1 cannot be reached.
  replace({"0", "pi", "0", "1"});
  choose(STANDARD_STEPS);
  expect_and_go_on({"No solution!"});
  choose("Graphical representation");
  choose("Show results");
  expect({"The calculation was impossible!"});
}

TEST_F(OdeJourney, ASystemAsAPhasePortraitAndAsPoints) {
  // The three equations give y= sin(x), z= cos(x) and u= x, so any pair of variables can be
  // checked against a known curve.
  choose(SYSTEM, {"3", "z", "-y", "1", "0", "2", "0", "1", "0"});
  choose(STANDARD_STEPS);
  choose("Graphical representation");
  user.run(R"(
    type n
    expect Choose one of the variables xyzu for the axis of abscissae:
    type wynyn
    expect ^ z
    click 300 200
    expect abscissa=
    type s
    key Esc Esc
    choose Save results
    expect Which two of the variables x,y,z and u
    type zzwx)");
  user.save_as("cosine");
  const auto points = decode_points(user.read_file("cosine.dat")).value();
  ASSERT_GT(points.size(), 50);
  // Of the letters zzwx the repeated z and the unknown w are passed over. The pair saved is z and
  // x, so each first coordinate is the cosine of the second.
  for (const PointFileRecord& point : points) EXPECT_NEAR(point.x, std::cos(point.y), 1e-6);

  // ESC at the number of steps runs again, with 50 of the chosen kind.
  choose("Change precision");
  choose("Constant steplength");
  user.run("key Esc\nchoose Show results\nexpect 2:   0.040000    0.039989    0.999200");
}

TEST_F(OdeJourney, EscapeAtAStepQuestionRunsTheChosenModeWithFiftySteps) {
  // The solution is sin(30*x)/30, which is -0.0329344 at 1. Fifty constant steps miss it in the
  // sixth decimal, so the last row tells which mode has run.
  choose(EQUATION, {"1", "cos(30*x)", "0", "1", "0"});
  choose("Constant steplength");
  user.run("key Esc");
  choose("Show results");
  user.run("key PgDn PgDn");
  expect({"51:   1.000000   -0.032936"});
  EXPECT_FALSE(user.shows("52:"));
  user.run("key Esc");

  // Step control needs more rows for the same interval.
  choose("Change precision");
  // ESC comes at the second question here, after 40 was typed. Row 101 at x= 1 shows that 50 steps
  // were started from and halved, not 40.
  choose("Optimization of steps/individually", {"40"});
  user.run("key Esc");
  choose("Show results");
  user.run("key PgDn PgDn PgDn PgDn");
  expect({"101:   1.000000   -0.032934"});
  user.run("key Esc");
  // Going back to constant steps must give the 51 rows again, with nothing left of the step
  // control.
  choose("Change precision");
  choose("Constant steplength");
  user.run("key Esc");
  choose("Show results");
  user.run("key PgDn PgDn");
  expect({"51:   1.000000   -0.032936"});
}

TEST_F(OdeJourney, ATotalErrorBeyondTheDigitsOfTheValuesIsTold) {
  // exp(25) is 7.2E10, whose stored values are a hundredth apart.
  user.attach_printer();
  choose(EQUATION, {"1", "50*y", "0", "0.5", "1"});
  EXPECT_THAT(printed_run({"30", "0.0001"}),
              HasSubstr(" The max.abs.total error could not be kept!\n"));

  // One that can be kept says nothing.
  choose("Modify/save problem");
  choose(EQUATION, {"1"});
  // The old text 50*y has just the four characters that replace can clear. The values now stay
  // below exp(2.5), about 12.2, so the bound of 0.0001 is within reach.
  replace({"5*y"});
  user.run("key Enter Enter Enter");
  EXPECT_THAT(printed_run({"30", "0.0001"}), Not(HasSubstr("could not be kept")));
}

TEST_F(OdeJourney, ASingularStartAndABlowUpAreTold) {
  // The root has no finite slope at y= 0, the starting value. As y' is at least 1+y^2, y grows at
  // least like tan(x) and has a pole before pi/2, far from Xend= 9.
  choose(EQUATION, {"1", "1+sqrt(y)+y^2", "0", "9", "0"});
  choose("Constant steplength", {"9"});
  choose("Graphical representation");
  expect_and_go_on({"Attention!!", "Additionally a singular solution may be!"});
  // The warning comes once for a run: the second time the graph opens without a Space.
  user.run("expect g grid\nkey Esc Esc\nchoose Graphical representation\nexpect g grid");
  user.run("key Esc Esc\nchoose Show results");
  expect({"For further values of x the calculation was impossible!"});
}

TEST_F(OdeJourney, ALinearEquationIsSolvedFittedSavedAndLoaded) {
  // The answers are the order, the coefficients of y' and y, the right side and p. 1/x is not
  // among the right sides that can be solved exactly.
  choose(LINEAR, {"2", "0", "p", "1/x", "1"});
  expect_and_go_on({"Wrong right side!"});
  choose("Modify problem", {"2"});
  user.run("key Enter Enter");
  replace({"x"});
  user.answer({"1"});
  expect_and_go_on({"General solution:", "y= C1*cos(x)+C2*sin(x)+x"});

  choose("Initial-value problem", {"0", "ln(0)", "0"});
  expect_and_go_on({"Error!"});
  // With p= 1 the value at 0 makes C1= 0, and at pi the sine vanishes, so y(pi)= pi whatever C2
  // is. q= 0 cannot be met.
  choose("Boundary-value problem", {"0", "0", "pi", "q", "0"});
  expect_and_go_on({"In the allowed number domain a unique solution does not exist!"});
  // With p= 1/4 the sine of x/2 is 1 at pi, so C2+4*pi= 4*pi+3 gives C2= 3.
  choose("Change parameter", {"1/4", "4*pi+3"});
  expect_and_go_on({"y= C1*cos(1/2*x)+C2*sin(1/2*x)+4*x"});
  expect_and_go_on({"Partial solution:", "C1= 0", "C2= 3"});
  choose("Show results");
  expect_and_go_on({"y''+p*y= x", "For the boundary values", "X= π   Y= q", "C2= 3"});

  choose("Menu ↑");
  save("spring");
  // The file keeps the text p and not its value, which is why p is asked for again after loading.
  EXPECT_EQ(user.read_file("spring.ode"), "d12p;0;P,;0,;x;X,;");
  load("spring.ode");
  expect_and_go_on({"y''+p*y= x"});
  user.answer({"-1"});
  expect_and_go_on({"y= C1*exp(-x)+C2*exp(x)-x"});
  choose("Modify problem");
  expect({"General form of the DEQ:"});
}

TEST_F(OdeJourney, BreakingOffAModifiedProblemKeepsTheOldOneAndItsSolution) {
  choose(LINEAR, {"2", "0", "1", "x"});
  expect_and_go_on({"y= C1*cos(x)+C2*sin(x)+x"});
  choose("Initial-value problem", {"0", "0", "2"});
  expect_and_go_on({"C1= 0", "C2= 1"});
  choose("Modify problem", {"3"});
  // The new order 3 has been typed already when ESC comes; neither it nor the loss of the
  // constants may show afterwards.
  user.run("key Esc");
  choose("Show results");
  expect_and_go_on({"y''+y= x", "y= C1*cos(x)+C2*sin(x)+x", "C2= 1"});
  choose("Graphical representation", {"0", "1"});
  user.run("expect n numerical\nkey Esc");
}

TEST_F(OdeJourney, NearResonanceAndNearlyDefectiveSystemsHaveTheirOwnSolutions) {
  // The matrix is triangular with the eigenvalues 2, 2 and 2.000001. Treating them as equal would
  // lose the solution: u(0)= 1 needs C3= 1E12, z(0)= 0 then C1= -1E6, and y(0)= 0 then C2= -1E12.
  choose(LINEAR_SYSTEM, {"3", "2", "1", "0"});
  user.run("key Enter");
  user.answer({"0", "2", "1"});
  user.run("key Enter");
  user.answer({"0", "0", "2.000001"});
  user.run("key Enter");
  expect_and_go_on({"z= C1*exp(2*x)+1E-6*C3*exp(2.000001*x)", "u= 1E-12*C3*exp(2.000001*x)"});
  choose("Initial-value problem", {"0", "0", "0", "1"});
  expect_and_go_on({"C1= -1000000", "C2= -1E12", "C3= 1E12"});
  // y(0) = C2 + C3 = 1, z(0) = C1 + 1E-6*C3 = 2, u(0) = 1E-12*C3 = 3.
  choose("Initial-value problem");
  retype({"0", "1", "2", "3"});
  expect_and_go_on({"C1= -2999998", "C2= -2.999999999999E12", "C3= 3E12"});
  choose("Menu ↑");

  choose(LINEAR, {"2"});
  // The right side swings almost at the free frequency: 1/(4.00004-4)= 25000. In the equation of
  // first order below, 1/(2.00001-2)= 100000 in the same way.
  retype({"0", "4.00004", "cos(2*x)"});
  expect_and_go_on({"y= C1*cos(2.00001*x)+C2*sin(2.00001*x)+25000*cos(2*x)"});
  choose("Modify problem", {"1"});
  retype({"-2", "exp(2.00001*x)"});
  expect_and_go_on({"y= C1*exp(2*x)+100000*exp(2.00001*x)"});
}

TEST_F(OdeJourney, ConstantsThatCancelAreShownWithTheirDigitsOrRefused) {
  // Two eigenvectors so nearly parallel that the solution is written again with all its digits;
  // the constants agree with those of the exact basis to seven digits.
  choose(LINEAR_SYSTEM, {"2"});
  // Trace 2.000000001 and determinant 1.000000001 give the eigenvalues 1 and 1.000000001.
  retype({"-1.000000001", "4.000000002", "", "-1.000000001", "3.000000002", ""});
  user.run("key Space");
  choose("Initial-value problem");
  retype({"1", "0", "3"});
  expect_and_go_on(
      {"Partial solution:", "z= 0.5*C1*exp(x)+5.0000000025", "C1= -4.414552", "C2= 4.414552"});
  choose("Menu ↑");

  // A particular solution that the system cannot show, and one of an equation beside a
  // threefold root.
  choose(LINEAR_SYSTEM, {"2"});
  // Integrating x^2*exp(-1E-5*x) divides by 1E-5 three times, which leads to a coefficient of
  // about 4E15.
  retype({"0", "0", "(2*x^2+3*x-1)*exp(-1E-5*x)", "0", "0", "3"});
  expect_and_go_on({"The allowed number domain was left!"});
  choose("Menu ↑");
  choose(LINEAR, {"4"});
  // The coefficients belong to (k+2)^3*(k+2.002). At k= -2.0000004 this is about -1.3E-22, so the
  // particular solution would need a factor above 1E22.
  retype({"8.002", "24.012", "32.024", "16.016", "-2*exp(-2.0000004*x)-1*exp(-2.002*x)"});
  expect_and_go_on({"The allowed number domain was left!"});

  // Near resonance the particular solution keeps its ten digits, and exponents keep theirs.
  choose("Modify problem", {"4"});
  // At k= 0.001 the left side k^4-0.5*k^3 is -4.99E-10, and 2/-4.99E-10= -4008016032.
  retype({"-0.5", "0", "0", "0", "5+2*exp(0.001*x)"});
  expect_and_go_on({"-4008016032*exp(0.001*x)"});
  choose("Initial-value problem", {"1", "-2", "1", "2", "0"});
  expect_and_go_on({"Partial solution:", "C4= "});
  choose("Modify problem", {"1"});
  // Here the exponent is exactly the root, so a factor x appears instead of a large quotient: the
  // derivative of -3*x-x^2 is -3-2*x.
  retype({"-2.000002", "(-2*x-3)*exp(2.000002*x)"});
  expect_and_go_on({"y= C1*exp(2.000002*x)+x*exp(2.000002*x)*(-3-x)"});
  choose("Modify problem", {"2"});
  retype({"0", "4", "cos(2*x)"});
  expect_and_go_on({"y= C1*cos(2*x)+C2*sin(2*x)+1/4*x*sin(2*x)"});
}

TEST_F(OdeJourney, ALinearSystemIsComparedWithItsRun) {
  choose(LINEAR_SYSTEM, {"2", "0", "1", "x^3", "-1", "0"});
  user.run("key Enter");
  expect_and_go_on({"f(x) in the 1. equation is wrong."});
  choose("Modify problem", {"2"});
  user.run("key Enter Enter");
  replace({"0"});
  user.run("key Enter Enter Enter");
  // At 0 the general solution gives y= -C2 and z= C1, so the values 0 and 1 lead to C2= 0 and C1=
  // 1.
  expect_and_go_on({"y= C1*sin(x)-C2*cos(x)", "z= C1*cos(x)+C2*sin(x)"});
  choose("Initial-value problem", {"0", "0", "1"});
  expect_and_go_on({"C1= 1", "C2= 0"});

  // The first interval is too short, and the second ends at π, which is no plain number.
  choose("Graphical representation", {"0", "0.05", "pi", "-1"});
  user.run("expect n numerical\ntype n\nexpect e exact\ntype e\nexpect n numerical\nkey Esc Esc");
  choose("Menu ↑");
  expect({"Now You can change the precision of the"});
  choose("Change precision");
  choose("Constant steplength", {"20"});
  choose("Show results");
  expect_and_go_on({"y'= z", "z'= -y", "For the initial values"});
  // Twenty steps from 0 to pi make row 21 the last one, where sin(x) is 0.
  expect_and_go_on({"21:   3.141593    0.0000"});

  choose("Modify/save problem");
  save("circle");
  load("circle.ode");
  user.run("key Space Space");
  choose("Menu ↑");
  choose("Main menu");
  expect({"Real functions"});
}

}  // namespace
}  // namespace orvalto::deq
