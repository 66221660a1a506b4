// Waves: tangents that run through pole after pole, and waves that do not die down.
#include "chapters/onevar/real/limits/engine.h"

#include <string_view>
#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

// Whether the argument of a tan or cot stays small on the rest of the way from w.
bool argument_bounded(const Approach& argument, Extended w) {
  constexpr Extended LARGEST_ARGUMENT = 50;
  const Extended onward = argument.retreat > 1 ? 0.1L : 10;
  Value last = argument.at(w);
  for (w *= onward; const Value next = argument.at(w); w *= onward) {
    last = next;
    if (!in_range(NEAREST_DISTANCE, 1 / NEAREST_DISTANCE, abs(w))) break;
  }
  return !last || abs(*last) <= LARGEST_ARGUMENT;
}

}  // namespace

// False when a tan or cot runs through pole after pole on the way to the limit.
bool tangent_arguments_bounded(const Approach& approach, Extended w) {
  const std::string_view text = approach.f.compiled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != FunctionCode::Tan && text[at] != FunctionCode::Cot) continue;
    const std::string_view bracket = text.substr(at + 1, closing_bracket(text, at + 1) - at);
    const RealFunction argument{concat(bracket, FORMULA_END), approach.f.letter};
    if (!argument_bounded({argument, approach.origin, approach.retreat}, w)) return false;
  }
  return true;
}

// A wave that the samples see beyond their rounding errors must die down: 5E-7*sin(x) stays within
// the tolerance for ever and has no limit, while sin(x)/x shrinks by more than half from one block
// of samples to the next.
bool wave_persists(std::span<const FarSample> samples) {
  constexpr std::size_t BLOCK = OUTER_WINDOW;
  constexpr std::size_t BLOCKS = 3;
  constexpr Extended BEYOND_NOISE = 64;
  constexpr Extended DYING = 0.5L;
  constexpr Extended ROUNDING = 0x1p-60L;
  const auto tail = samples.last(std::min(samples.size(), BLOCK * BLOCKS));
  const auto noise = [&](std::span<const FarSample> part) {
    Extended most = 0;
    for (const FarSample& s : part) {
      most = std::max(most, s.error + s.pi_shift + ROUNDING * abs(s.value));
    }
    return BEYOND_NOISE * most;
  };
  // A turn: two neighbouring steps of opposite signs, both beyond the noise. One turn is a bump
  // on the way, as that of ln(x)/x^0.1 at e^10, and turns in the inner half only are what a pole
  // leaves behind; a wave turns again and again, out to the last samples.
  constexpr int WAVE_TURNS = 2;
  int turns = 0;
  std::size_t last_turn = 0;
  for (std::size_t i = 2; i < tail.size(); ++i) {
    const Extended before = tail[i - 1].value - tail[i - 2].value;
    const Extended after = tail[i].value - tail[i - 1].value;
    const Extended least = noise(tail.subspan(i - 2, 3));
    if (before * after < 0 && abs(before) > least && abs(after) > least) {
      ++turns;
      last_turn = i;
    }
  }
  if (turns < WAVE_TURNS || last_turn < tail.size() / 2) return false;
  const auto spread = [](std::span<const FarSample> part) {
    const auto [low, high] = std::ranges::minmax(part, {}, &FarSample::value);
    return high.value - low.value;
  };
  const std::size_t blocks = tail.size() / BLOCK;
  const auto block = [&](std::size_t from_end) {
    return tail.subspan(tail.size() - (from_end + 1) * BLOCK, BLOCK);
  };
  // Died down into the noise.
  if (spread(block(0)) <= noise(block(0))) return false;
  if (blocks < 2) return true;
  for (std::size_t b = 1; b < blocks; ++b) {
    if (spread(block(b - 1)) > DYING * spread(block(b))) return true;
  }
  return false;
}

}  // namespace orvalto::real::limit_engine
