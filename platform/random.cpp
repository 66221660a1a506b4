#include "platform/random.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace orvalto {
namespace {

std::uint64_t clock_ticks() {
  return std::chrono::system_clock::now().time_since_epoch().count();
}

// A counter with a long odd stride, scrambled on the way out.
class Generator {
 public:
  Generator() {
    const char* seed = std::getenv("ORVALTO_SEED");
    repeatable_ = seed != nullptr && *seed != '\0';
    state_ = repeatable_ ? std::strtoull(seed, nullptr, 10) : clock_ticks();
  }

  std::uint64_t next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
  }

  // The old state goes into the new one, so two seedings within one tick still differ.
  void stir() { state_ = next() ^ (repeatable_ ? 0 : clock_ticks()); }

 private:
  std::uint64_t state_;
  bool repeatable_;
};

Generator& generator() {
  static Generator instance;
  return instance;
}

}  // namespace

void seed_random_from_clock() {
  generator().stir();
}

Extended random_unit() {
  // 32 bits only: the value stays below 1 when it is stored as a Real6.
  return static_cast<Extended>(generator().next() >> 32) * 0x1p-32L;
}

int random_below(int n) {
  return n > 0 ? static_cast<int>((generator().next() >> 32) * n >> 32) : 0;
}

}  // namespace orvalto
