// What a careless but well-meaning user might type, and what a damaged disk might hold.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

class RandomInput {
 public:
  explicit RandomInput(unsigned seed) : engine_(seed) {}

  int below(std::size_t n) { return static_cast<int>(engine_() % n); }
  bool percent(int chance) { return below(100) < chance; }
  std::string one_of(std::initializer_list<std::string_view> texts) {
    return std::string(texts.begin()[below(texts.size())]);
  }

  // A number, a row of numbers, a formula or a proposition; now and then plain nonsense.
  std::string answer();

  // The bytes cut short, grown, or changed in a few places.
  std::string damaged(std::string bytes);

 private:
  std::string number();
  std::string row();
  std::string formula(const std::vector<std::string>& names, int depth);
  std::string formula_in_some_names();
  std::string nonsense();

  std::mt19937 engine_;
};

// How much is tried: the short run of every build, or ORVALTO_ROUNDS times as much, starting with
// the seed ORVALTO_FIRST_ROUND.
struct Rounds {
  unsigned first;
  unsigned end;
};
Rounds rounds_to_run(unsigned in_a_short_run);

}  // namespace orvalto
