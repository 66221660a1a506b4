/*
 * Plays keys and clicks against plot_probe, whose window starts as x 0..10 and y -2..6, and reads
 * the outcome from the screen. A unit is 50 pixels both ways there, which links the click
 * positions to the expected numbers. The last test calls the typing rule directly.
 */
#include <gtest/gtest.h>

#include "kit/plot/plot_input.h"
#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

TEST(PlotJourney, KeysChangeThePictureAndAnyOtherEndsIt) {
  Journey journey("plot_probe sin(x)");
  journey.run(R"(
    expect Move picture:
    key Left
    expect x 2.5..12.5 y -2..6;
    type +kgs
    expect x 2.5..12.5 y -4..4;)");
  // 10 units over 500 columns and 8 over 400 rows are both 50 pixels a unit, so the scale is 1:1
  // already and the key is not offered.
  EXPECT_FALSE(journey.shows("s scale 1:1"));
  journey.run("type -\nexpect s scale 1:1\nkey Enter");
  EXPECT_FALSE(journey.shows("g grid"));
  journey.run("key Enter\nexpect closed");
}

// Column 150 gives (150 - 50) / 50 = 2 and row 100 gives 6 - (100 - 50) / 50 = 5. PgUp then halves
// the window about its centre (5, 2), not about the click.
TEST(PlotJourney, ALeftClickReadsOutCoordinates) {
  Journey("plot_probe x").run(R"(
    click 150 100
    expect Coordinates:   x= 2   y= 5
    move 525 425
    expect Coordinates:   x= 9.5   y= -1.5
    rclick 525 425
    expect Move picture:
    click 150 100
    key PgUp
    expect x 2.5..7.5 y 0..4;)");
}

TEST(PlotJourney, ParametersAreTypedUnderThePlot) {
  Journey journey("plot_probe p+q/x");
  journey.run("expect b p and q\ntype b");
  // The first three answers give p no value. sqrt(4)p is then 2 * 2 = 4, and 2p+q already uses the
  // new p: 8 + 3 = 11. Later the Backspace turns 1009 into 100, and with twelve ones that makes
  // 112.
  journey.answer({"q", "1/0", "", "sqrt(4)p", "2p+q"});
  journey.run(R"(
    expect p=4.0000
    expect q=11.0000
    type b7
    key Enter Esc
    expect p=7.0000
    expect q=11.0000
    type p1
    key Esc
    expect p=7.0000
    type q
    key Backspace Left
    type 1+1+1+1+1+1+1+1+1+1+1+1+1009
    key Backspace Enter
    expect q=112.0000)");
}

// Only three points fit, so the fourth click adds none. (102, 98) hits the first point and removes
// it, but (203, 200) misses the second and becomes a point at x = 3.06. The weight starts as 15,
// refuses the x and ends by itself at four characters.
TEST(PlotJourney, ClicksAddAndRemovePoints) {
  Journey("plot_probe points").run(R"(
    click 100 100
    expect Points: 1
    click 200 200
    click 300 300
    click 400 400
    expect Points: 3
    click 102 98
    expect Points: 2
    click 203 200
    rclick 50 50
    expect Weight: 15
    key Backspace
    type x234
    expect (5,1)(3,3)(3.06,3) weight 1234)");
}

TEST(PlotInput, WritesImpliedProductsAndLeavesNamesWhole) {
  const std::pair<const char*, const char*> cases[] = {
      {"2pi", "2*π"},         {"P2", "P*2"},         {"pipq", "π*p*q"},
      {"sqrt(2)", "sqrt(2)"}, {"1E-3", "1E-3"},      {"2exp(p)q", "2*exp(p)*q"},
      {"2e3", "2e3"},         {"(1)(2)", "(1)*(2)"}, {"psin(1)", "p*sin(1)"},
  };
  for (const auto& [keys, expected] : cases) {
    std::string text;
    // The text grows by one key at a time, so a letter's meaning may be settled only by a later
    // key: after 2e, a 3 makes a number but an x begins exp.
    for (const char key : std::string_view(keys)) text = with_typed_character(text, key);
    EXPECT_EQ(to_utf8(text), expected);
  }
}

}  // namespace
}  // namespace orvalto
