// Waves: tangents that run through pole after pole, and waves that do not die down.
#include "chapters/onevar/real/limits/engine.h"

#include <cmath>
#include <string_view>
#include <vector>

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

namespace {

constexpr std::size_t BLOCK = OUTER_WINDOW;
constexpr Extended DYING = 0.5L;
constexpr int WAVE_TURNS = 2;

Extended noise(std::span<const FarSample> part) {
  constexpr Extended BEYOND_NOISE = 64;
  constexpr Extended ROUNDING = 0x1p-60L;
  Extended most = 0;
  for (const FarSample& s : part) {
    most = std::max(most, s.error + s.pi_shift + ROUNDING * abs(s.value));
  }
  return BEYOND_NOISE * most;
}

Extended spread(std::span<const FarSample> part) {
  const auto [low, high] = std::ranges::minmax(part, {}, &FarSample::value);
  return high.value - low.value;
}

// A turn: two steps of opposite signs, both beyond the noise, with only steps within the noise
// between them, as a wave of pieces, sgn(sin(x)), rests between its jumps.
struct Turns {
  int count = 0;
  std::size_t last = 0;
};

Turns turns_in(std::span<const FarSample> part) {
  Turns turns;
  Extended before = 0;
  for (std::size_t i = 1; i < part.size(); ++i) {
    const Extended after = part[i].value - part[i - 1].value;
    if (!(abs(after) > noise(part.subspan(i - 1, 2)))) continue;
    if (before * after < 0) {
      ++turns.count;
      turns.last = i;
    }
    before = after;
  }
  return turns;
}

// A wave that swings as widely as before up to the block where the samples lose sight of it: in
// 1E-5*(x-ent(x)) every Real6 beyond 2^39 is a whole number, and the samples there are 0. A wave
// that dies down shrinks from block to block before it rests.
bool wave_lost_from_sight(std::span<const FarSample> samples) {
  // Where the rest at the end begins: each sample there within its own noise of the next. The
  // noise grows outward, and that of the last samples may be larger than the whole wave.
  std::size_t rest = samples.size() - 1;
  while (rest > 0 && abs(samples[rest - 1].value - samples[rest].value) <=
                         noise(samples.subspan(rest - 1, 1))) {
    --rest;
  }
  if (rest + 1 == samples.size() || rest < 2 * BLOCK) return false;
  const auto last_wave = samples.subspan(rest - BLOCK, BLOCK);
  return turns_in(last_wave).count >= WAVE_TURNS &&
         spread(last_wave) > DYING * spread(samples.subspan(rest - 2 * BLOCK, BLOCK));
}

// Swings that fall as a power of x from one end of the samples to the other, as those of
// sin(x)/x^0.3 do, by far more than they scatter from block to block: the wave dies down, however
// slowly, and 5E-7*sin(x) or sin(ln(x)) do not.
bool dies_as_power(std::span<const FarSample> samples) {
  constexpr std::size_t LEAST_BLOCKS = 4;
  constexpr Extended LEAST_FALL = 3 * 2.302585L;  // three decades
  constexpr Extended FALL_OVER_SCATTER = 4;
  const std::size_t blocks = samples.size() / BLOCK;
  if (blocks < LEAST_BLOCKS) return false;
  std::vector<Extended> logs;
  for (std::size_t b = 0; b < blocks; ++b) {
    const Extended s = spread(samples.subspan(b * BLOCK, BLOCK));
    if (!(s > 0)) return false;
    logs.push_back(std::log(s));
  }
  const Extended n = blocks;
  const Extended mean_index = (n - 1) / 2;
  Extended mean_log = 0;
  for (const Extended l : logs) mean_log += l / n;
  Extended moment = 0;
  Extended spread_of_index = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    moment += (b - mean_index) * (logs[b] - mean_log);
    spread_of_index += (b - mean_index) * (b - mean_index);
  }
  const Extended slope = moment / spread_of_index;
  Extended scatter = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    scatter = std::max(scatter, abs(logs[b] - mean_log - slope * (b - mean_index)));
  }
  const Extended fall = -slope * (n - 1);
  return fall > LEAST_FALL && fall > FALL_OVER_SCATTER * scatter;
}

}  // namespace

// A wave that the samples see beyond their rounding errors must die down: 5E-7*sin(x) stays within
// the tolerance for ever and has no limit, while sin(x)/x shrinks by more than half from one block
// of samples to the next.
bool wave_persists(std::span<const FarSample> samples) {
  constexpr std::size_t BLOCKS = 3;
  if (wave_lost_from_sight(samples)) return true;
  if (dies_as_power(samples)) return false;
  const auto tail = samples.last(std::min(samples.size(), BLOCK * BLOCKS));
  // One turn is a bump on the way, as that of ln(x)/x^0.1 at e^10, and turns in the inner half
  // only are what a pole leaves behind; a wave turns again and again, out to the last samples.
  const Turns turns = turns_in(tail);
  if (turns.count < WAVE_TURNS || turns.last < tail.size() / 2) return false;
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
