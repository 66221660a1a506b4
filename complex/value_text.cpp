/*
 * Turns numbers into display texts, choosing the decimals by the room that the whole part leaves
 * and preferring an exact form where it is true to those decimals. Real, complex and polar texts
 * share decimal_text for this.
 */
#include "complex/value_text.h"

#include <algorithm>
#include <cmath>

#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

constexpr int DEGREE_DECIMALS = 3;
constexpr int ROUNDED_DECIMALS = 4;
constexpr int UNROUNDED_DECIMALS = 5;

// The bounds of format_number's plain form, and the characters that it has beside the point.
constexpr Extended LEAST_PLAIN = 1e-5L;
constexpr Extended PLAIN_LIMIT = 2e9L;
constexpr int PLAIN_PLACES = 9;

// format_number alone would cut a long decimal short, and call 0.3338 "1/3".
std::string decimal_text(Extended value, int most_decimals) {
  // -0 is shown as 0.
  value += 0;
  if (std::abs(value) >= PLAIN_LIMIT) return format_number(value);
  // A minus sign takes a place too. 123456.789 has six whole places and gets three decimals. At
  // least one decimal is kept, so there is a point to stop the trimming of zeros below, and 100
  // does not become 1.
  const int whole_places = static_cast<int>(fixed_text(std::trunc(value), 0, 0).size());
  const int decimals = std::clamp(PLAIN_PLACES - whole_places, 1, most_decimals);
  const std::string fixed = fixed_text(value, 0, decimals);

  std::string plain = fixed.substr(0, fixed.find_last_not_of('0') + 1);
  if (plain.ends_with('.')) plain.pop_back();
  std::string exact = plain;
  exact_value_text(exact);
  // For 0.33333 both sides are 0.3333 and 1/3 stays; for 0.3338 they differ.
  return fixed_text(number_text_value(exact), 0, decimals) == fixed ? exact : plain;
}

}  // namespace

std::string rounded_text(Extended value) {
  return decimal_text(value, ROUNDED_DECIMALS);
}

std::string unrounded_text(Extended value) {
  if (std::abs(value) <= LEAST_PLAIN) return format_number(value + 0);
  return decimal_text(value, UNROUNDED_DECIMALS);
}

std::string rounded_text(Complex z) {
  return complex_text(rounded_text(z.real()), rounded_text(z.imag()));
}

std::string polar_text(Polar polar, AngleDigits digits) {
  const std::string r = rounded_text(polar.r);
  // A radius that is shown as 0, such as 0.00003, gets the angle 0 as well.
  const Extended phi = r == "0" ? 0 : polar.phi;
  const std::string radians =
      digits == AngleDigits::Rounded ? rounded_text(phi) : unrounded_text(phi);
  return concat("r= ", r, "  Φ= "_cp, radians, "= ", decimal_text(phi * 180 / PI, DEGREE_DECIMALS),
                DEGREE_SIGN);
}

}  // namespace orvalto::zeta
