#include "complex/nearby_zero.h"

#include <algorithm>
#include <cmath>

namespace orvalto::zeta {
namespace {

// In pixels.
constexpr Extended REACH = 4;
constexpr Extended SLOPE_STEP = 1e-6L;
constexpr Extended PRECISION = 1e-4L;

// Enough for the slow approach to a multiple zero.
constexpr int MOST_STEPS = 60;

// Along a curve of zeros the function does not change, and a step there would be endless.
constexpr Extended DAMPING = 1e-9L;
// Around an isolated zero it changes in every direction by about this share of the most, or more.
constexpr Extended LEAST_SPREAD = 1e-3L;

Extended dot(Complex a, Complex b) {
  return a.real() * b.real() + a.imag() * b.imag();
}

// The change of a function for one pixel to the right, and for one down.
struct Slopes {
  Complex right;
  Complex down;

  Extended squared_size() const { return dot(right, right) + dot(down, down); }

  bool span_the_plane() const {
    return std::abs((std::conj(right) * down).imag()) > LEAST_SPREAD * squared_size();
  }

  // The shortest step that, at these slopes, takes as much as possible from the value.
  Complex step_against(Complex value) const {
    const Extended a = dot(right, right) + DAMPING * squared_size();
    const Extended b = dot(right, down);
    const Extended c = dot(down, down) + DAMPING * squared_size();
    const Extended u = dot(right, value);
    const Extended v = dot(down, value);
    return Complex(b * v - c * u, b * u - a * v) / (a * c - b * b);
  }
};

}  // namespace

std::optional<NearbyZero> find_nearby_zero(const ScreenFunction& f, Complex start,
                                           Extended usual_size) {
  Complex place = start;
  for (int step = 0; step < MOST_STEPS && modulus(place - start) <= REACH; ++step) {
    const std::optional<Complex> value = f(place);
    const std::optional<Complex> right = f(place + SLOPE_STEP);
    const std::optional<Complex> down = f(place + Complex(0, SLOPE_STEP));
    if (!value || !right || !down) break;
    const Slopes slopes{(*right - *value) / SLOPE_STEP, (*down - *value) / SLOPE_STEP};
    const Extended steepness = std::sqrt(slopes.squared_size());
    if (steepness == 0) break;
    // At a pole or a jump the function is steep too, but it is not small.
    if (modulus(*value) <= PRECISION * std::min(steepness, usual_size)) {
      return NearbyZero{place, slopes.span_the_plane()};
    }
    place += slopes.step_against(*value);
  }
  return std::nullopt;
}

}  // namespace orvalto::zeta
