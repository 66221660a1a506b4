#include "chapters/interp/number_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/text/number_text.h"
#include "kit/text/term_text.h"

namespace orvalto::interp {
namespace {

constexpr Extended INFINITE = std::numeric_limits<Extended>::infinity();

constexpr int FEWEST_DIGITS = 6;
constexpr int MOST_DIGITS = 14;
// Those of a number from 1 to 10 that a plain decimal holds: all characters but the point.
constexpr int PLAIN_DIGITS = MAX_DECIMAL_LENGTH - 1;
constexpr Extended CLOSE_SHARE = 1e-4L;
constexpr Extended NOISE_SHARE = 1e-10L;

// A difference of two y that is smaller than this share of them is mostly their rounding.
constexpr Extended LEAST_RELATIVE_HEIGHT = 1e-8L;

// Points on one level are measured by that level.
Extended data_height(SortedPoints points) {
  const auto [low, high] =
      std::ranges::minmax(points, {}, [](const DataPoint& point) { return Extended{point.y}; });
  const Extended size = std::max(std::fabs(Extended{low.y}), std::fabs(Extended{high.y}));
  const Extended height = high.y - low.y;
  return height > LEAST_RELATIVE_HEIGHT * size ? height : size;
}

}  // namespace

std::string NumberStyle::text(Extended value) const {
  if (!digits) return shown_number(value).text;
  const std::string text = formula_number(value, *digits);
  // "2.51327412287E0" reads better as the longest plain decimal that the compiler takes.
  return text.ends_with("E0") ? formula_number(value, PLAIN_DIGITS) : text;
}

Extended NumberStyle::rounded(Extended value) const {
  return fits_real6(value) ? number_text_value(text(value)) : INFINITE;
}

std::optional<NumberStyle> faithful_style(SortedPoints points, Extended tolerated_share,
                                          const FormulaMiss& miss) {
  const Extended height = data_height(points);
  const NumberStyle usual;
  if (miss(usual) <= tolerated_share * height) return usual;
  for (int digits = FEWEST_DIGITS; digits <= MOST_DIGITS; ++digits) {
    const NumberStyle style{digits};
    const Extended share = digits < MOST_DIGITS ? CLOSE_SHARE : tolerated_share;
    if (miss(style) <= share * height) return style;
  }
  return std::nullopt;
}

Extended noise_level(SortedPoints points) {
  Extended largest_y = 0;
  for (const DataPoint& point : points)
    largest_y = std::max(largest_y, std::fabs(Extended{point.y}));
  return NOISE_SHARE * largest_y;
}

Extended worse_miss(Extended miss, Extended deviation) {
  return std::isnan(deviation) ? INFINITE : std::max(miss, std::fabs(deviation));
}

}  // namespace orvalto::interp
