/*
 * Plays whole sessions in the interpolation chapter through menus, typed input, mouse clicks,
 * files and the printer, and compares the text on the screen, on paper or in a saved file with
 * worked results. The fixture enters the chapter and its helpers type points, start the
 * calculation and ask for values. All steps of a test act on one Journey, so a step relies on the
 * screen that the step before it left, and their order matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/dialogs/point_file.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

using testing::HasSubstr;
using testing::Not;

class InterpJourney : public testing::Test {
 protected:
  InterpJourney() { user.enter("Interpolation"); }

  // x and y in turn.
  void type_points(const std::vector<std::string>& coordinates) {
    // Esc ends the input, so the list holds whole pairs; an empty list leaves the input without a
    // point.
    user.run("choose Input of data");
    user.answer(coordinates);
    user.run("key Esc");
  }

  // Needs at least three points with different x; with fewer, the program asks for more before it
  // offers the interpolation.
  void interpolate(const std::vector<std::string>& coordinates) {
    type_points(coordinates);
    user.run("choose Quit menu\nchoose Interpolation");
  }

  // Works while a screen of values waits for an x. The line break after y makes the match exact at
  // its end: an expected 2 does not match 2.5.
  void expect_value(const std::string& x, const std::string& y) {
    user.answer({x});
    EXPECT_THAT(user.screen(), HasSubstr("   y= " + y + '\n'));
  }

  Journey user;
};

TEST_F(InterpJourney, TypedPointsWithDuplicatesAreCompletedAndInterpolated) {
  type_points({});
  user.run("expect REFERENCES:");
  // The points are (2, 2), (1, 3) and (1, 7). The last has the x of the second and is dropped, so
  // two remain, and the typed (0, 1) makes the third.
  type_points({"2", "2", "1", "3", "1", "7"});
  user.run(R"(
    expect You have only 2 points!
    expect 1:   1.0000    3.0000
    key Enter
    type 0
    key Enter
    type 1
    key Enter
    choose No change
    choose Quit menu
    choose Interpolation
    choose Spline / values
    expect x < 0 :
    expect 2.75*x+1
    expect 0 <= x <= 1 :
    expect -3/4*x^3 +2.75*x +1
    expect 3/4*(x-1)^3 -2.25*(x-1)^2 +1/2*(x-1) +3
    expect -1.75*(x-2) +2)");
  // Beyond the last point the spline goes on as a straight line: -1.75 * (4 - 2) + 2 = -3/2.
  expect_value("4", "-3/2");
  user.run(R"(
    key Esc
    choose Lagrange / values
    expect y= -3/2*x^2+3.5*x+1)");
  // -3/2 * 16 + 3.5 * 4 + 1 = -24 + 14 + 1 = -9.
  expect_value("4", "-9");
  // The parabola would be about -1.5E40 here, so a message has to stand in place of a number.
  expect_value("1E20", "Calculation impossible!");
  // With 2.51327 for 2*pi/2.5 the text would miss (2,2) in the fifth decimal.
  user.run(R"(
    key Esc
    choose Trigon. interpol. / values
    expect y= 2.17082-1.17082*cos(2.513274*x)-0.20081*sin(2.513274*x))");
  expect_value("2", "2");
  expect_value("0.5", "1.61803");
  user.run("key Esc\nchoose Quit\nexpect Number puzzles");
}

TEST_F(InterpJourney, AnEditThatIsBrokenOffStillLeavesSortedDistinctPoints) {
  interpolate({"1", "10", "2", "20", "3", "30", "4", "40", "5", "50", "6", "60"});
  user.run("choose Data menu\nchoose Show / change data\nchoose Change data");
  // Point 1 gets the new x 3, and Esc breaks off before its y is typed, so it becomes (3, 10).
  // That x is already taken by (3, 30), which gives way because it stands later in the list.
  user.answer({"1", "3"});
  user.run(R"(
    key Esc
    expect 1:   2.0000   20.0000
    expect 2:   3.0000   10.0000
    expect 3:   4.0000   40.0000
    choose Erase data)");
  // Erasing (2, 20) leaves four points, from (3, 10) to (6, 60). The reduction then drops the
  // last, so (5, 50) is the third and no 60 may be shown.
  user.answer({"1"});
  user.run("choose Reduce sample size");
  user.answer({"2", "3"});
  user.run("expect 3:   5.0000   50.0000");
  EXPECT_FALSE(user.shows("60.0000"));
  user.run("choose No change\nchoose Quit menu\nchoose Quit\nexpect Number puzzles");
}

TEST_F(InterpJourney, ATruncatedFileIsRefusedAndALongOneIsCutAndSavedSorted) {
  std::vector<PointFileRecord> falling;
  for (int x = 150; x > 0; --x) falling.push_back({x, 2 * x});
  user.write_file("long.dat", encode_points(falling));
  // A point takes twelve bytes, six for each coordinate, so 40 bytes end within the fourth record.
  user.write_file("cut.dat", encode_points(falling).substr(0, 40));
  user.run("choose Load data");
  user.pick_file("cut.dat");
  user.run("expect Wrong format of data!\nkey Space\nchoose Load data");
  user.pick_file("long.dat");
  user.run(R"(
    expect contains 150 points.
    expect Warning! Only the first 100 points will be considered!
    key Space
    choose Save data)");
  user.save_as("kept");
  // The file runs from x = 150 down to 1, and its first 100 records are those from 150 to 51. Read
  // backwards, the last 100 places of the vector are these same points in rising order, 51 to 150.
  EXPECT_EQ(user.read_file("kept.dat"),
            encode_points(std::vector(falling.rend() - 100, falling.rend())));
  user.run(R"(
    choose New data
    choose Quit menu
    choose Quit menu
    expect Number puzzles)");
}

TEST_F(InterpJourney, AnEmptyFileHoldsNoPointsAndOneBeyondTheGraphIsRefused) {
  user.write_file("empty.dat", "");
  // The largest x that the file format holds.
  const std::string largest{'\xff', '\xff', '\xff', '\xff', '\xff', '\x7f'};
  using Records = std::vector<PointFileRecord>;
  user.write_file("huge.dat",
                  encode_points(Records{{0, 0}, {1, 1}}) + largest + real6_to_bytes(0.5));
  // The x of 1E37 is still accepted, unlike the largest one in the file before. The negative x
  // comes third here but has to be listed first.
  user.write_file("far.dat",
                  encode_points(Records{{0, 0}, {1, 1}, {-1.23456789e9L, 5e36L}, {1e37L, 2}}));
  user.run("choose Load data");
  user.pick_file("empty.dat");
  user.run("expect contains 0 points.\nkey Space\nchoose New data\nchoose Load data");
  user.pick_file("huge.dat");
  user.run("expect Wrong format of data!\nkey Space\nchoose Load data");
  user.pick_file("far.dat");
  user.run("expect contains 4 points.\nkey Space\nchoose Show / change data");
  // Beside the edit menu, which begins in column 41.
  EXPECT_THAT(user.screen(), HasSubstr("\n  1:  -1234567890 5E36                   ┌"));
  EXPECT_THAT(user.screen(), HasSubstr("\n  4:  1E37       2.0000                  │"));
}

TEST_F(InterpJourney, ATypedCoordinateBeyondTheGraphIsCorrected) {
  // 1E36*50 is refused as x and 1E36*10 taken in its place; then -1E36*50 is refused as y and 5
  // taken. The points are therefore (1E37, 5), (0, 0) and (1, 1), and sorting puts the first one
  // last.
  type_points({"1E36*50", "1E36*10", "-1E36*50", "5", "0", "0", "1", "1"});
  user.run("choose Show / change data");
  EXPECT_THAT(user.screen(), HasSubstr("\n  3:  1E37       5.0000"));
  user.run("choose Change data");
  // After the point number 3, the x of -5E37 is refused and asked for again, so 2 becomes x and -8
  // becomes y.
  user.answer({"3", "-1E36*50", "2", "-8"});
  EXPECT_THAT(user.screen(), HasSubstr("\n  3:   2.0000   -8.0000"));
}

// In the empty window a unit is 50 columns and 40 rows, and the origin is at (300, 250).
TEST_F(InterpJourney, AWeightStaysWithItsPointThroughMouseEditing) {
  user.run(R"(
    choose Graphical input
    expect DATA:  left mouse button: add/remove data,  right mouse button: finish
    click 400 170
    click 200 170
    click 350 210
    click 300 250
    expect points: 4
    rclick 0 0
    expect INTERPOLATION:
    type t
    expect trigonometrical
    type c
    expect Closed curve
    type fw
    expect New value or only ENTER)");
  // The weights are asked for in order of x: -2, 0, 1, 2. The first point gets 2; 0.001 and 20000
  // are out of range and asked for again, so 1/3, 4 and 5 go to the other three.
  for (const char* weight : {"2", "0.001", "20000", "1/3", "4", "5"}) {
    user.run("key Backspace");
    user.answer({weight});
  }
  // The click at (201, 171) is a pixel away from the point (-2, 2) and still removes it, together
  // with its weight 2. The next click adds (-1, -1) with weight 1, and the others must keep theirs
  // although their numbers in the list could shift. The last click is at (2, 4), the x of an
  // existing point, which stays as it was.
  user.run(R"(
    expect FITTING
    type d
    click 201 171
    expect points: 3
    click 250 290
    click 400 90
    rclick 0 0
    expect FITTING
    key Esc Esc
    choose Show / change data
    expect WEIGHTS
    expect 1:  -1.0000   -1.0000  1.00
    expect 2:   0.0000    0.0000  0.33
    expect 3:   1.0000    1.0000  4.00
    expect 4:   2.0000    2.0000  5.00)");
  EXPECT_FALSE(user.shows("5:"));
}

TEST_F(InterpJourney, PointsChangedWithTheMouseAndLeftByAKeyHaveNoStaleResults) {
  interpolate({"0", "1", "1", "3", "2", "2"});
  // Once the click has added a point, the old results no longer fit the data, so asking for the
  // spline leads to the data menu. After a new calculation the first piece ends at the added x,
  // 0.66.
  user.run(R"(
    choose Graphical representation
    type d
    click 200 200
    key Esc
    choose Spline / values
    expect Data menu
    choose Interpolation / Fitting
    choose Interpolation
    choose Spline / values
    expect 0 <= x <= 0.66 :)");
}

// With the weights 1, 2, 1 the fit is symmetric: c = -6 / (4 + 6 * (1 + 2 + 1)) = -3/14, so the
// ends rise by 3/7 and the middle sinks by 3/7.
TEST_F(InterpJourney, AFitWithTypedWeightsIsListedAndPrinted) {
  user.attach_printer();
  interpolate({"0", "0", "1", "1", "2", "0"});
  user.run("choose Print results\ntype n");
  EXPECT_THAT(user.printed(), HasSubstr(" Lagrange:\n\n y= -x^2+2*x\n"));
  EXPECT_THAT(user.printed(), HasSubstr(" 0 <= x <= 1 :\n -1/2*x^3 +3/2*x \n\n"));
  // The printed text keeps growing, so the length of the first job is where the second begins.
  // Without this cut the Lagrange text of the first job would be found again below.
  const std::size_t first_job = user.printed().size();

  // The first Enter passes over point 1, so the 2 goes to point 2 and the weights become 1, 2, 1.
  user.run(R"(
    choose Interpolation / Fitting
    choose Fitting
    choose Change weighting factors
    expect WEIGHTS
    key Enter Backspace
    type 2
    key Enter Esc
    choose Fitting
    choose Show weighting factors
    expect 2:   1.0000    1.0000  2.00
    key Space
    choose Fitting
    choose Calculation)");
  EXPECT_FALSE(user.shows("Lagrange"));
  user.run("choose Spline / values");
  expect_value("0", "3/7");
  // The middle sinks from 1 by 3/7.
  expect_value("1", "4/7");
  user.run(R"(
    key Esc
    choose Print results
    type n
    choose Data menu
    choose Print data
    type n)");
  const std::string printed = user.printed().substr(first_job);
  EXPECT_THAT(printed, HasSubstr(" Spline:"));
  EXPECT_THAT(printed, Not(HasSubstr("Lagrange")));
  EXPECT_THAT(printed, HasSubstr("  2:    1.000000    1.000000  2.00\n"));
}

// Nine points far from 0. The values come from the solved coefficients; those between the points
// are from an independent solution in 30 digits, whose numbers the text carries to the digits
// that the values need (the period 234.5 is 37.3218342*2*pi). The steeper second set needs more
// digits, which fit only with the angles written with half its period, 142.5 / 2; its numbers are
// those of an independent solution in 40 digits.
TEST_F(InterpJourney, TrigonometricValuesAndTextsHoldFarFromZero) {
  // The period is the span of the points plus half the last gap: 214 + 41 / 2 = 234.5 here and 119
  // + 47 / 2 = 142.5 for the second set. Nine points give a constant and four pairs of cosine and
  // sine.
  interpolate({"-490", "48.13", "-463", "39.97", "-445", "-52.87", "-389", "-41.06", "-364", "76.5",
               "-333", "-80.82", "-321", "-77.78", "-317", "-47.61", "-276", "43.53"});
  user.run(R"(
    choose Trigon. interpol. / values
    expect y= 28.447997+18.634388*cos(x/37.321834)-9.484897*sin(x/37.321834)
    expect +63.619583*cos(x/9.33045854)-35.2182*sin(x/9.33045854))");
  expect_value("-490", "48.13");
  expect_value("-463", "39.97");
  expect_value("-400", "22.44174");
  user.run("key Esc\nchoose Data menu\nchoose New data");
  interpolate({"-496", "18.85", "-494", "-85.08", "-471", "1.3", "-446", "87.28", "-445", "-25.1",
               "-440", "-78.32", "-436", "-97.41", "-424", "39.59", "-377", "29.06"});
  user.run(R"(
    choose Trigon. interpol. / values
    expect y= 1.1264959564E4+8779.692855*cos(π*x/71.25)+2.1096018533E4*sin(π*x/71.25)
    expect -8743.089891*cos(3*π*x/71.25)-9190.25739*sin(3*π*x/71.25))");
  expect_value("-496", "18.85");
  expect_value("-377", "29.06");
  // Between the last two points the curve swings to almost 70000, though no typed y reaches 100 in
  // size. At the points, terms of about 1E4 cancel down to such small values, which is why the
  // text needs so many digits.
  expect_value("-400", "69582.9612");
  user.run("key Esc\nchoose Quit\nexpect Number puzzles");
}

// Powers of x far from 0 cancel beyond what the formula reader allows, so the Lagrange text is
// nested; a spline out at 1E36 is written in units of 1E36, 2.921875 being 2 + 3/4 + 3/16 - 1/64.
TEST_F(InterpJourney, TextsFarFromZeroAreShownInAFormThatKeepsTheirValues) {
  interpolate({"-38", "1.5", "-3.25", "-2.25", "-3", "3.7", "-2.8", "0.5", "-2.75", "-4.1", "-1",
               "2.2", "4", "1"});
  // The bracket is 0 at x = -20, so the constant at the end is the value of the curve there.
  user.run("choose Lagrange / values\nexpect *(x/10+2)+4.6198496476155E7");
  expect_value("-38", "3/2");
  expect_value("0", "5052.49774");
  user.run("key Esc\nchoose Data menu\nchoose New data");
  // In units of 1E36 the points are (-2, 1), (0, 2) and (4, 7). With x itself, the cubic term
  // would need a coefficient near -1.6E-110.
  interpolate({"-2*1E36", "1", "0", "2", "4*1E36", "7"});
  user.run(R"(
    choose Spline / values
    expect -2E36 <= x <= 0 :
    expect 0.03125*(x*1E-36+2)^3 +0.375*(x*1E-36+2) +1
    expect -0.015625*(x*1E-36)^3 +0.1875*(x*1E-36)^2 +0.75*(x*1E-36) +2)");
  expect_value("1E36", "2.92188");
  user.run("key Esc\nchoose Quit\nexpect Number puzzles");
}

}  // namespace
}  // namespace orvalto
