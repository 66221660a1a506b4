/*
 * Sends a Walker into each chapter to press keys and click at random. There are no expectations
 * here: the Walker reports crashes, hangs and dead ends itself, and its destructor checks that the
 * program quits properly.
 */
#include <gtest/gtest.h>

#include "tests/robustness/walker.h"

namespace orvalto {
namespace {

constexpr int VISITS = 8;
// An upper bound, since a visit also ends when the walk comes back to the main menu.
constexpr int STEPS_A_VISIT = 150;

class RandomWalk : public testing::TestWithParam<const char*> {};

// What one visit has saved is there for the next one to load.
TEST_P(RandomWalk, NothingCrashesAndEveryWaitEnds) {
  if (!can_confine()) GTEST_SKIP() << "this kernel has no Landlock";
  const Rounds rounds = rounds_to_run(2);
  for (unsigned round = rounds.first; round < rounds.end; ++round) {
    // One program and one directory serve all visits of the round; the seed is the round's number,
    // so a failure can be repeated.
    Walker walker(round);
    for (int visit = 0; visit < VISITS; ++visit) {
      walker.run(concat("choose ", GetParam()));
      walker.wander(STEPS_A_VISIT);
      walker.return_to_main_menu();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, RandomWalk,
                         testing::Values("Linear algebra", "Linear programming",
                                         "Transport optimization", "Complex functions",
                                         "Rational functions", "Real functions",
                                         "Differential equations", "Interpolation",
                                         "Many variables", "Number puzzles"),
                         [](const auto& chapter) {
                           std::string name = chapter.param;
                           // GoogleTest takes only letters, digits and underscores in a test's
                           // name.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace orvalto
