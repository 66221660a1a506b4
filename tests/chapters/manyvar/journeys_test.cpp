/*
 * Drives the many-variable chapter as a user would, by menu items, keys, clicks and files, and
 * checks the text on the screen and the contents of saved files. The fixture opens the chapter for
 * each test and wraps the recurring steps: choosing items, loading points, giving start values and
 * printing. The program's state carries over from step to step within a test, so the order of the
 * steps matters. Many expected numbers can be worked out by hand from the data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "kit/dialogs/point_file.h"
#include "tests/chapters/manyvar/nist_reference.h"
#include "tests/chapters/manyvar/problems.h"
#include "tests/support/journey.h"

namespace orvalto::manyvar {
namespace {

using testing::HasSubstr;
using Texts = std::vector<std::string>;

class ManyVarJourney : public testing::Test {
 protected:
  ManyVarJourney() { user.enter("Many variables"); }

  // Chooses the items one after the other, then gives the answers.
  void go(const Texts& items, const Texts& answers = {}) {
    // All items are chosen before the first answer is given, so a dialog that asks between two
    // items needs a go of its own.
    for (const std::string& item : items) user.run("choose " + item);
    user.answer(answers);
  }
  void sees(const Texts& texts) {
    for (const std::string& text : texts) user.run("expect " + text);
  }
  // Works on the text offered in an input field, from its end. The count must match that text, or
  // remains of it mix with the next answer.
  void erase(int characters) {
    for (int i = 0; i < characters; ++i) user.run("key Backspace");
  }

  // Expects a menu that offers "Load data" to be open, and the file to exist already.
  void load_points(std::string_view file) {
    go({"Load data"});
    user.pick_file(file);
  }
  // Leads to the menu of the models.
  void begin_regression(const std::string& item, const DataPoints& points) {
    // The file has to be written before the dialog picks it. The Space afterwards closes the
    // message that follows loading, and only then can the menu be left.
    user.write_file("data.dat", encode_points(points));
    go({item});
    load_points("data.dat");
    user.run("key Space\nchoose Quit menu");
  }
  // The 1 asks for start values of one's own; tests that want the automatic start type 0 instead.
  void start_from(const Texts& values) {
    user.run("expect START VALUES\ntype 1");
    user.answer(values);
  }
  // What the item prints.
  std::string print(const std::string& item) {
    go({item});
    user.run("expect (y/n)\ntype y");
    // The counter gives each listing in a test a new name, print1.txt and then print2.txt, so a
    // later one cannot be mistaken for an earlier one.
    const std::string name = concat("print", ++listings, ".txt");
    user.save_as(name);
    std::string text = user.read_file(name);
    // With the carriage returns gone, expected texts need only \n.
    std::erase(text, '\r');
    return text;
  }

  Journey user;
  int listings = 0;
};

constexpr const char* BY_DEVIANCE = "Regression (by deviance)";

TEST_F(ManyVarJourney, TypedPointsAreEditedFittedDrawnAndSaved) {
  // Three points above the same x cannot carry a regression and are refused.
  go({BY_DEVIANCE, "Input of data"}, {"1", "1", "1", "2", "1", "3"});
  user.run("key Esc\nexpect Datenfehler!");
  go({"Input of data"}, {"0", "3", "1", "4", "7", "7", "2", "99", "8", "8"});
  user.run("key Esc");
  // Reducing to 4 drops (8, 8), and erasing the third drops (7, 7). The point (2, 99) thereby
  // becomes the third and is corrected to (2, 6), and (3, 10) is added.
  go({"Show / change data", "Reduce sample size"}, {"4"});
  go({"Erase data"}, {"3"});
  go({"Change data"}, {"3"});
  sees({"OLD: X=2.00000000 Y=99.00000000"});
  user.run("key Esc");
  user.answer({"6"});
  go({"Add data"}, {"3", "10"});
  sees({"3:  2.00000000        6.00000000"});
  go({"No change", "Save data"});
  user.save_as("four");
  EXPECT_EQ(user.read_file("four.dat"), encode_points(DataPoints{{0, 3}, {1, 4}, {2, 6}, {3, 10}}));
  EXPECT_THAT(print("Print data"), HasSubstr("  4:      3.000     10.000\n"));

  // The points lie on 2 + 2^x.
  go({"Quit menu", "y= U+V*EXP(W*x)     Mitscherlich function"});
  user.run("type 0");
  sees({"u= 2.00000000", "v= 1.00000000", "w= 0.69314718", "DEV=0.00000000", "B=  1.00000000"});
  // 2 + 2^5 = 34, while 2^1000 is beyond the numbers the program can show.
  go({"Show results"}, {"5", "1000"});
  sees({"y= 34", "Calculation impossible!"});
  user.run("key Esc");
  EXPECT_EQ(print("Print results"),
            "\n RESULTS:\n\n y= U+V*EXP(W*x)     Mitscherlich function\n\n u= 2.000000\n"
            " v= 1.000000\n w= 0.693147\n\n DEV=0.00000000\n B=   1.00000000\n\n");
  go({"Graph. represent."});
  user.run("expect Mitscherlich function\nexpect s scale 1:1\ntype s");
  EXPECT_FALSE(user.shows("s scale 1:1"));
  user.run("key Space Space");
  go({"Save function"});
  user.save_as("growth");
  // The number of coefficients stands before the formula. The same file is loaded below, and a fit
  // from other start values has to reach the same w.
  EXPECT_EQ(user.read_file("growth.rgr"), "3;U+V*EXP(W*x)");

  go({"Menu ↑", BY_DEVIANCE, "Load function"});
  user.pick_file("growth.rgr");
  user.run("expect F= U+V*EXP(W*x)\nkey Enter");
  start_from({"1", "1", "1"});
  sees({"w= 0.69314718"});
  go({"Menu ↑", "Main menu"});
  sees({"Number puzzles"});
}

// NIST's BoxBOD from its first start, where a search may run out onto the plateau of a large v.
TEST_F(ManyVarJourney, AFitIsShownOnlyAtItsMinimum) {
  begin_regression(BY_DEVIANCE, {{1, 109}, {2, 149}, {3, 149}, {5, 191}, {7, 213}, {10, 224}});
  go({"Input", "nonlinear"}, {"2", "u*(1-exp(-v*x))"});
  start_from({"1", "1"});
  sees({"u= 213.8094", "v= 0.5472374", "DEV=1168.00887"});
}

// NIST's Roszman1: random start values often lead to a worse fit with the pole of arctan between
// two points, or to one whose pole moves off for ever; the automatic start ends at the lowest.
TEST_F(ManyVarJourney, TheAutomaticStartEndsAtTheLowestFit) {
  const Vector x{-4868.68, -4868.09, -4867.41, -3375.19, -3373.14, -3372.03, -2473.74,
                 -2472.35, -2469.45, -1894.65, -1893.40, -1497.24, -1495.85, -1493.41,
                 -1208.68, -1206.18, -1206.04, -997.92,  -996.61,  -996.31,  -834.94,
                 -834.66,  -710.03,  -530.16,  -464.17};
  const Vector y{0.252429, 0.252141, 0.251809, 0.297989, 0.296257, 0.295319, 0.339603,
                 0.337731, 0.333820, 0.389510, 0.386998, 0.438864, 0.434887, 0.427893,
                 0.471568, 0.461699, 0.461144, 0.513532, 0.506641, 0.505062, 0.535648,
                 0.533726, 0.568064, 0.612886, 0.624169};
  // x and y are matched by position, so the two lists must keep the same length and order.
  DataPoints points;
  for (std::size_t i = 0; i < x.size(); ++i) points.push_back({x[i], y[i]});
  begin_regression(BY_DEVIANCE, points);
  go({"Input", "nonlinear"}, {"4", "u-v*x-arctan(w/(x-z))/3.14159265"});
  user.run("expect START VALUES\ntype 0");
  sees({"DEV=0.00049485"});
}

TEST_F(ManyVarJourney, AGaussianFromFarAwayIsFitted) {
  const Reference eckerle = read_reference("Eckerle4", "u/v*exp(-0.5*((x-w)/v)^2)");
  begin_regression(BY_DEVIANCE, eckerle.points);
  go({"Input", "nonlinear"}, {"3", eckerle.formula});
  // The start puts the peak at 500, while the data have it near 451.5. With a width of 10 the
  // curve is almost 0 there, about 8E-6 of its height, so the first steps have little to go by.
  start_from({"1", "10", "500"});
  sees({"u= 1.554382", "v= 4.088832", "w= 451.5412", "DEV=0.00146359"});
}

// NIST's MGH10 from its first start: the way to the fit runs along the edge where exp(v/(x+w))
// would pass its limit, and the search has to follow that edge.
TEST_F(ManyVarJourney, AFitFollowsTheEdgeOfTheNumbers) {
  const Vector y{34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744,
                 8261,  7030,  6005,  5147,  4427,  3820,  3307,  2872};
  DataPoints points;
  // x runs from 50 to 125 in steps of 5, one for each of the 16 values of y.
  for (std::size_t i = 0; i < y.size(); ++i) points.push_back({50 + 5.0L * i, y[i]});
  begin_regression(BY_DEVIANCE, points);
  go({"Input", "nonlinear"}, {"3", "u*exp(v/(x+w))"});
  start_from({"2", "400000", "25000"});
  sees({"u= 0.00560964", "v= 6181.34634", "DEV=87.94585517"});
}

TEST_F(ManyVarJourney, ClickedPointsAreFittedByAStatement) {
  // The empty window runs from -6 to 6 and from -5 to 5.
  go({BY_DEVIANCE, "Graphical input"});
  // The click at 101 101 hits the point set at 100 100 and takes it away, so the count falls from
  // 3 to 2. The points left at the end lie on one line: from the middle one, the others are 125
  // across and 80 up or down.
  user.run(R"(
    click 300 210
    click 100 100
    click 425 130
    expect Points: 3
    click 101 101
    expect Points: 2
    click 175 290
    key Space Space
  )");
  go({"Quit menu", "Input", "linear"});
  sees({"How many regression coefficients (max.3)?"});
  user.answer({"2", "", "", ""});
  sees({"y= u+v*x", "u= 1.00000000", "v= 0.66666667", "Coefficient of determination:"});

  // New data lead to the statement again.
  go({"Data menu", "New data", "Input of data"}, {"0", "1", "1", "exp(2)", "2", "exp(4)"});
  user.run("key Esc");
  user.answer({"2"});
  erase(1);
  // The last character of the offered left side is erased first, so that ln(y) takes its place
  // instead of being appended to it.
  user.answer({"ln(y)", "", ""});
  sees({"ln(y)= u+v*x", "u= 0.00000000", "v= 2.00000000", "B=  1.00000000"});
}

TEST_F(ManyVarJourney, ATinyCoefficientDoesNotReadAsZero) {
  // The points follow 5 + 3E-12*x^4: at x = 1000 that is 5 + 3 = 8, at 2000 it is 5 + 48 = 53.
  // With a fixed number of decimals v would read as 0.
  begin_regression(BY_DEVIANCE, {{1000, 8}, {2000, 53}, {3000, 248}});
  go({"Input", "linear"}, {"2", "", ""});
  user.answer({"^4"});
  sees({"u= 5.00000000", "v= 3E-12"});
}

TEST_F(ManyVarJourney, AnUnsuitableStatementGivesNoResult) {
  begin_regression(BY_DEVIANCE, sampled([](auto x) { return x * x; }, 0, 9, 10));
  go({"Input", "linear"}, {"3", "", "", ""});
  // The shortened function repeats another one, which is refused while it is being typed. With
  // /3+1 added the functions differ as text but still depend on each other, which shows only in
  // the fit.
  erase(2);
  user.run("key Enter\nexpect The condition  i<>j ==> fi<>fj  is not satisfied!");
  user.answer({"", "", "", "/3+1"});
  user.run("expect Your statement is unsuitable (collinearity)!\nkey Space");
  // After the failed fit there is nothing to draw, and asking for the results gives a message
  // instead of old numbers.
  EXPECT_FALSE(user.shows("Graph. represent."));
  go({"Show results"});
  sees({"Values out of range!"});
}

TEST_F(ManyVarJourney, AbsoluteDifferencesIgnoreAnOutlier) {
  DataPoints points = sampled([](auto x) { return 1 + 2 * x; }, 0, 6, 7);
  // The point at x = 3 moves from 7 to 77. The sum of absolute differences leaves the line where
  // it was and shows the 70 in full.
  points[3].y += 70;
  begin_regression("Regression (by sum of absolute differences)", points);
  go({"Input"}, {"2", "u+v*x"});
  start_from({"5", "5"});
  sees({"u= 1.00000000", "v= 2.00000000", "SAD=70.00000000"});
  go({"SAD ==> DEV", "Continuation"});
  // Least squares shares the outlier out: the line rises by 10, so one difference is 60 and six
  // are -10, and 3600 + 600 = 4200.
  sees({"u= 11.0000", "DEV=4200.0000", "DEV ==> SAD"});

  // Results for other data are neither shown nor drawn.
  go({"Data menu", "Show / change data", "Erase data"}, {"4"});
  go({"No change", "Quit menu", "Show results"});
  EXPECT_FALSE(user.shows("u="));
  go({"Continuation"});
  sees({"u= 1.00000000"});
}

TEST_F(ManyVarJourney, RefusedPointsLeaveTheOldOnesWhole) {
  const DataPoints many = sampled([](auto x) { return -x; }, 1, 200, 200);
  user.write_file("many.dat", encode_points(many));
  // Cut off after 30 characters, the file ends before its data do. The next two files are well
  // formed but hold too little: a single point, and two points of equal height.
  user.write_file("cut.dat", encode_points(DataPoints{{7, 7}, {8, 8}, {9, 9}}).substr(0, 30));
  user.write_file("one.dat", encode_points(DataPoints{{7, 7}}));
  user.write_file("flat.dat", encode_points(DataPoints{{7, 7}, {8, 7}}));
  go({BY_DEVIANCE});
  load_points("many.dat");
  sees({"contains 200 points.", "Warning! Only the first 150 points will be considered!"});
  user.run("key Space\nchoose New data");
  load_points("cut.dat");
  user.run("expect Wrong format of data!\nkey Space");
  load_points("one.dat");
  sees({"Only 1 point!"});
  load_points("flat.dat");
  user.run("key Space\nexpect Datenfehler!");
  // A single typed point, given up with Esc, must not replace the loaded ones either.
  go({"Input of data"}, {"7", "7"});
  user.run("key Esc");
  go({"Quit menu", "Show / change data"});
  user.run("expect 24:  24.00000000\nkey Space Space Space Space Space Space\nexpect 150:");
  go({"No change", "Save data"});
  user.save_as("kept");
  // The first 150 of the 200 points were taken at the start, and they must come through all the
  // refusals unchanged.
  EXPECT_EQ(user.read_file("kept.dat"), encode_points(std::span(many).first(150)));
}

// Only to the digits that are sure, or not at all.
TEST_F(ManyVarJourney, AnImproperIntegralIsRightOrRefused) {
  sees({"Space curves"});
  EXPECT_FALSE(user.shows("NONLINEAR REGRESSION AND FUNCTIONS"));
  go({"Functions", "Input"}, {"2", "1/sqrt(x)"});
  go({"Double integral"}, {"", "1", "0", "1"});
  user.run("expect Integral= 2\nkey Space");
  // The old function is offered for editing.
  go({"Input"}, {"2"});
  // The offered text 1/sqrt(x) has 9 characters, and the one after it, x^(-0.5)*y, has 10.
  erase(9);
  user.answer({"x^(-0.5)*y"});
  go({"Double integral"}, {"", "2", "0", "4"});
  user.run("expect Integral= 8\nkey Space");
  go({"Input"}, {"2"});
  erase(10);
  // The integral of x^(-0.9) from 0 to 1 is finite, namely 10, but so much of it lies close to 0
  // that a refusal is expected here.
  user.answer({"x^(-0.9)"});
  go({"Double integral"}, {"", "1", "0", "1"});
  user.run("expect The integral cannot be calculated!\nkey Space");
  go({"Menu ↑"});
  sees({"Space curves"});
  EXPECT_FALSE(user.shows("NONLINEAR REGRESSION AND FUNCTIONS"));
}

// The integral is 167455488.742; its seventh digit must not be off.
TEST_F(ManyVarJourney, ALargeIntegralOverADiscShowsOnlyDigitsThatHold) {
  go({"Functions", "Input"}, {"2", "exp(3*(x+2*y))*x"});
  go({"Double integral"}, {"-sqrt(9-x^2)", "sqrt(9-x^2)", "-3", "3"});
  // Rounded to tens, 167455488.742 reads 167455490; the last 0 only holds the place.
  sees({"Integral= 167455490"});
}

TEST_F(ManyVarJourney, AFunctionIsIntegratedDifferentiatedAndMinimised) {
  go({"Functions", "Derivatives etc.", "Input"}, {"2", "x^2+y^2+z"});
  sees({"Use x,y!", "Syntax error"});
  // Takes away "+z", which is not allowed with two variables. The function is then x^2+y^2-2*x.
  erase(2);
  user.answer({"-2*x"});

  // The inner bounds may depend on x but not on y, so the y is sent back for correction and x
  // replaces it.
  go({"Double integral"}, {"", "y"});
  sees({"Correction:"});
  user.answer({"x", "0", "3"});
  user.run("expect Integral= 9\nkey Space");
  go({"Double integral"}, {"", "ln(x)", "-1", "1"});
  user.run("expect Domain of definition was leaved !!\nkey Space");

  go({"Derivatives etc."});
  user.run("expect F'y= 2*y\ntype y");
  // The first two numbers are the point (2, 1), the last two a second point that gives the
  // direction: (3, 4) with length 5. The gradient there is (2, 2), so the derivative is (6 + 8)/5
  // = 2.8.
  user.answer({"2", "1", "5", "5"});
  user.run("expect derivative= 2.8\ntype ny");
  user.answer({"2", "1"});
  user.run("expect Tangent plane:  z= 2*x+2*y-5\ntype y");
  // For the plane 2*x+2*y-z-5 = 0 the point (0, 0, 1) gives |-1-5|/3 = 2.
  user.answer({"0", "0", "1"});
  user.run("expect Distance= 2\ntype nn");

  go({"Minimization"});
  user.run("type 0");
  // The function equals (x-1)^2 + y^2 - 1, so its minimum is -1 at (1, 0).
  sees({"x= 1.00000", "y= 0.00000", "F= -1.00000000"});
  EXPECT_THAT(print("Print results"), HasSubstr(" MIN. F= -1.00000000\n"));
  go({"Save function"});
  user.save_as("bowl");
  EXPECT_EQ(user.read_file("bowl.meh"), "2;x^2+y^2-2*x");
}

TEST_F(ManyVarJourney, AFunctionWithoutAMinimumSaysSo) {
  go({"Functions", "Input"}, {"1", "-sqrt(x)"});
  go({"Minimization"});
  // The root has no value at -1, so the search cannot begin and offers no continuation. From 1 it
  // can, but the function falls without end.
  start_from({"-1"});
  sees({"WARNING !!", "Values out of range!"});
  EXPECT_FALSE(user.shows("Continuation"));
  go({"New start values"});
  start_from({"1"});
  sees({"F ==> - ∞"});
}

TEST_F(ManyVarJourney, ALoadedSurfaceIsTurnedAndZoomed) {
  user.write_file("saddle.meh", "2;x*y");
  user.write_file("wrong.meh", "9;x");
  go({"Functions", "Load function"});
  user.pick_file("saddle.meh");
  user.run("key Enter\nchoose Load function");
  // The refused file must leave the saddle loaded, which the title z= x*y shows afterwards.
  user.pick_file("wrong.meh");
  // Together the two keys halve the ranges: z shrinks from a width of 7.68 to 3.84, and its middle
  // moves from 0 to -0.96.
  user.run(R"(
    expect Wrong file format!
    key Space
    choose Graphics
    expect z= x*y
    expect -2 <= x,y <= 2  -3.84 <= z <= 3.84
    key Up PgUp
    expect -1 <= x,y <= 1  -2.88 <= z <= 0.96
    type 1144
    expect Rotation to the front by 30°, to right by 30°
    expect 0°/0°:
    type 5
  )");
  EXPECT_FALSE(user.shows("0°/0°"));
  user.run("key Space Space\nexpect Double integral");
}

TEST_F(ManyVarJourney, EquationsAreSolvedAndSaved) {
  go({"Nonlinear equations and systems"}, {"2", "x+y"});
  sees({"I cann`t see any eqation!"});
  // The first answer goes on from the refused text, making x+y=3. With x-y = 0.001 the solution is
  // 1.5005 and 1.4995.
  user.answer({"=3", "x-y=1E-3", ""});
  user.run("type 0");
  sees({"x= 1.50050", "y= 1.49950", "F= 0.00000000"});
  go({"Save function"});
  user.save_as("system");
  // The system is saved as the function the search minimises, the sum of the squared differences
  // between left and right sides.
  EXPECT_EQ(user.read_file("system.meh"), "2;(x+y-3)^2+(x-y-1E-3)^2");
}

// Two equal start values keep every step on the plane where y and z are equal, up to a saddle of
// the sum of squares; from there the search goes on downhill to a root.
TEST_F(ManyVarJourney, ASystemStartedOnASymmetryPlaneIsSolved) {
  go({"Nonlinear equations and systems"},
     {"4", "x+y+z+u=10", "x*y*z*u=24", "x^2+y^2+z^2+u^2=30", "x-u=-3", ""});
  start_from({"0.5", "2.5", "2.5", "4.5"});
  sees({"x= 1.00000", "u= 4.00000", "F= 0.00000000", "Continuation"});
  EXPECT_FALSE(user.shows("No solution found!"));
  // The equations do not tell y from z, so the root may have 2 and 3 in either order. Exactly one
  // of the two texts has to be shown.
  EXPECT_TRUE(user.shows("y= 2.00000") != user.shows("y= 3.00000"));
}

// The search ends once the sum of squares is 1E-8 or less, and then finds no fault.
TEST_F(ManyVarJourney, AFadingEquationEndsWhereItIsSmallEnough) {
  // exp(-x) has no zero, but its square is at most 1E-8 from about x = 9.21 on. A start at 0,
  // where the square is 1, has to get that far.
  go({"Nonlinear equations and systems"}, {"1", "exp(-x)=0", ""});
  user.run("expect START VALUES\ntype 0");
  sees({"F= 0.00000000", "Continuation"});
  EXPECT_FALSE(user.shows("No solution found!"));
  go({"New start values"});
  start_from({"0"});
  sees({"F= 0.00000000", "Continuation"});
  EXPECT_FALSE(user.shows("No solution found!"));
}

TEST_F(ManyVarJourney, AnEquationThatDoesNotFitIsRefused) {
  // Ends with 141 characters, which is 71 times x, so the first equation reads 71*x = 71 and x =
  // 1. The second equation makes the system too long and is erased together with its "=0".
  std::string sum = "x";
  while (sum.size() < 140) sum += "+x";
  go({"Nonlinear equations and systems"}, {"1", sum + "=71", sum + "=0"});
  sees({"The system of equations is too long!"});
  erase(static_cast<int>(sum.size()) + 2);
  user.run("key Enter");
  start_from({"5"});
  sees({"x= 1.00000"});
}

TEST_F(ManyVarJourney, AnEndlessSearchFollowsItsKeys) {
  // The sum of squares is (x^2+1)^2, which is at least 1, so the search cannot meet its goal and
  // has to be ended by a key. U switches between the two methods and back.
  go({"Nonlinear equations and systems"}, {"1", "x^2=-1", ""});
  user.run(R"(
    !type 0
    expect Key "U":    Pattern ==> Gradient
    !type u
    expect Key "U":    Gradient ==> Pattern
    type m
    expect No solution found!
    choose New start values
    !type 0
    key Esc
    expect Continuation
  )");
}

TEST_F(ManyVarJourney, AHelixIsMeasuredDrawnAndSaved) {
  go({"Space curves", "Properties", "New function"}, {"cos(t)", "sin(t)", "p*t", "2"});
  go({"Change parameter"});
  sees({"Actual:    p= 2"});
  // The new value may refer to the old one: p/2 turns 2 into 1. Curvature and torsion are then
  // both 1/(1+1) = 1/2.
  user.answer({"p/2"});
  go({"Derivatives"});
  user.run("expect y'''= -cos(t)");
  EXPECT_THAT(user.screen(), HasSubstr(" x'''= sin(t)\n y= sin(t)\n"));
  user.run("key Space");
  go({"Properties"}, {"0"});
  sees({"x=1  y=0  z=0", "N= (-1, 0, 0)", "Curvature= 1/2", "Torsion=   1/2",
        "Osculating plane:  -1/√2*y+1/√2*z= 0"});
  user.run("key Esc");
  // The limits run backwards, yet the length is positive: 2*pi*√2 = 8.88577.
  go({"Arc length"}, {"2*pi*p", "0"});
  user.run("expect Arc length= 8.88577\nkey Space");
  go({"Graphics"}, {"-5", "5"});
  // After the moves the marked point is at t = 0.2, as cos(0.2) = 0.98007 and sin(0.2) = 0.19867
  // show.
  user.run(R"(
    expect -5 <= t <= 5
    click 300 300
    click 300 300
    expect t=0  x=1  y=0  z=0  curvat.=1/2  torsion=1/2
    move 300 310
    move 300 320
    move 300 315
    expect x=0.98007  y=0.19867
    key Space
    choose Save function
  )");
  user.save_as("helix");
  // The file keeps the letter p in the formula, not its present value.
  EXPECT_EQ(user.read_file("helix.rau"), "cos(t);sin(t);p*t;");
}

TEST_F(ManyVarJourney, ACurveAcrossAPoleHasNoLength) {
  // The third coordinate has a pole at t = √2, about 1.414, inside the range from 0 to 2. At t = 0
  // all three first derivatives vanish, which makes the point singular.
  user.write_file("pole.rau", "t^2;t^3;1/(t^2-2);");
  go({"Space curves", "Load function"});
  user.pick_file("pole.rau");
  user.answer({"", "", ""});
  go({"Arc length"}, {"0", "2"});
  sees({"The arc length cannot be calculated!"});
  EXPECT_FALSE(user.shows("Arc length="));
  user.run("key Space");
  go({"Arc length"}, {"0", "1/0"});
  user.run("expect Unallowed value!\nkey Space");
  go({"Properties"}, {"0"});
  sees({"Singular point!"});
}

}  // namespace
}  // namespace orvalto::manyvar
