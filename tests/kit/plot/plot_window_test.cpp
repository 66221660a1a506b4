/*
 * Checks how a plot window maps values to pixels, moves and zooms by keys, equalises its scales
 * and takes limits from data. The table tests build a fresh window per case, apply one operation
 * and compare all four limits. The last test runs pseudo-random sequences instead and asks only
 * that both ranges stay usable.
 */
#include "kit/plot/plot_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "kit/screen/keys.h"

namespace orvalto {
namespace {

using Limits = std::array<double, 4>;

PlotRanges window_of(const Limits& limits) {
  PlotRanges window;
  window.set_x({limits[0], limits[1]});
  window.set_y({limits[2], limits[3]});
  return window;
}

void expect_limits(const PlotRanges& window, const Limits& expected) {
  const Extended limits[] = {window.x().min, window.x().max, window.y().min, window.y().max};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The tolerance is about 1e-11 near zero but grows with the expected value, to 0.1 at 1e10.
    EXPECT_NEAR(limits[i], expected[i], 1e-11 * (1 + std::abs(expected[i]))) << "limit " << i;
  }
}

TEST(PlotWindow, MapsItsCornersToTheFrameAndBack) {
  const PlotRanges window = window_of({-2, 8, 1, 5});
  EXPECT_EQ(window.column_of(-2), 50);
  EXPECT_EQ(window.column_of(8), 550);
  EXPECT_EQ(window.row_of(1), 450);
  EXPECT_EQ(window.row_of(5), 50);
  // Column 150 lies a fifth of the way across the 500 columns: -2 + 0.2 * 10 = 0. Rows count
  // downwards, so row 150 is a quarter of the 400 rows below the top: 5 - 0.25 * 4 = 4.
  EXPECT_EQ(window.x_at(150), 0);
  EXPECT_EQ(window.y_at(150), 4);
}

TEST(PlotWindow, KeysMoveAndZoomByQuarters) {
  // A step is a quarter of the range, 2.5 in x and 2 in y. Right lowers both x limits, so the
  // curve seems to move right. '+' and '_' zoom y alone, and an unknown key such as 'G' changes
  // nothing.
  const std::pair<char, Limits> cases[] = {
      {Key::Right, {-2.5, 7.5, 0, 8}},
      {Key::Left, {2.5, 12.5, 0, 8}},
      {Key::Up, {0, 10, -2, 6}},
      {Key::Down, {0, 10, 2, 10}},
      {Key::PageUp, {2.5, 7.5, 2, 6}},
      {Key::PageDown, {-2.5, 12.5, -2, 10}},
      {'+', {0, 10, 2, 6}},
      {'_', {0, 10, -2, 10}},
      {'G', {0, 10, 0, 8}},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(int{key});
    PlotRanges window = window_of({0, 10, 0, 8});
    window.navigate(key);
    expect_limits(window, expected);
  }
}

TEST(PlotWindow, KeysStopAtTheLimits) {
  // One axis at its limit blocks the whole step: PageUp leaves x at 0..10 too when y is only 9e-5
  // long.
  const std::pair<char, Limits> cases[] = {
      {Key::PageUp, {0, 10, 0, 9e-5}}, {Key::PageDown, {0, 1e10, 0, 8}},
      {Key::Left, {0, 1e10, 0, 8}},    {Key::Up, {0, 10, -1e10, 8}},
      {'*', {0, 10, 0, 9e-5}},         {'-', {0, 10, 0, 1e10}},
  };
  for (const auto& [key, limits] : cases) {
    SCOPED_TRACE(int{key});
    PlotRanges window = window_of(limits);
    window.navigate(key);
    expect_limits(window, limits);
  }
}

TEST(PlotWindow, EachScaleRuleKeepsItsEnd) {
  struct Case {
    ScaleRule rule;
    Limits before;
    Limits after;
  };
  // Equal scales in a frame of 500 by 400 pixels need a y range 0.8 times as long as x, here 8.
  // The last case has y as the longer one, so x grows to 4 / 0.8 = 5 and ends at 6.
  const Case cases[] = {
      {ScaleRule::KeepFarEnd, {0, 10, -1, 3}, {0, 10, -4, 4}},
      {ScaleRule::KeepFarEnd, {0, 10, 1, 3}, {0, 10, -5, 3}},
      {ScaleRule::KeepFarEnd, {0, 10, -3, -1}, {0, 10, -3, 5}},
      {ScaleRule::KeepNearEnd, {0, 10, 1, 3}, {0, 10, 1, 9}},
      {ScaleRule::KeepNearEnd, {0, 10, -3, 0}, {0, 10, -8, 0}},
      {ScaleRule::KeepNearEndOrZero, {0, 10, -2, 3}, {0, 10, 0, 8}},
      {ScaleRule::RaiseShorterMaximum, {0, 10, -2, 3}, {0, 10, -2, 6}},
      {ScaleRule::RaiseShorterMaximum, {1, 2, -2, 2}, {1, 6, -2, 2}},
  };
  for (const Case& c : cases) {
    PlotRanges window = window_of(c.before);
    window.scale_one_to_one(c.rule);
    expect_limits(window, c.after);
  }
}

TEST(PlotWindow, MarginsSurroundTheValuesThatAreNumbers) {
  Range x;
  // Neither NAN nor 1e300 may count: the expected x limits follow from 3 and 10 alone.
  for (const double value : {3.0, double{NAN}, 10.0, 1e300}) x.include(value);
  PlotRanges window;
  window.set_x(with_margins(x));
  window.set_y(with_margins({-10, -1}));
  expect_limits(window, {2.1, 11, -12, -0.7});
}

TEST(PlotWindow, NoRangeAndNoKeysMakeItDegenerate) {
  const double ends[] = {0, 1e-38, -1, 3, 3 + 1e-13, 9e9, 9e9 + 1, 1.7e38, -1e300, INFINITY, NAN};
  const char keys[] = {Key::PageUp, Key::PageUp, '+', Key::Left, Key::Up, Key::PageDown};
  std::mt19937 random(1);
  for (const double a : ends) {
    for (const double b : ends) {
      // Swapping the ends for y tries each pair in both orders, equal and non-finite ends
      // included. The check comes before the key, so it also covers what the setters made of them.
      PlotRanges window = window_of({a, b, b, a});
      for (int step = 0; step < 100; ++step) {
        for (const Range range : {window.x(), window.y()}) {
          ASSERT_TRUE(range.length() > 0 && fits_real6(range.length())) << a << ".." << b;
        }
        window.navigate(keys[random() % std::size(keys)]);
        if (step % 40 == 39) window.scale_one_to_one(static_cast<ScaleRule>(random() % 4));
      }
    }
  }
}

}  // namespace
}  // namespace orvalto
