/*
 * Feeds damaged files to the chapters that load them, and damaged support files to the file
 * chooser. For each reader a Walker goes from the main menu to the chooser, loads a damaged file,
 * wanders on at random and finds its way back, over and over in the same running program. The
 * undamaged files follow, to show that the program still reads them after all that. The Walker
 * itself reports crashes, hangs and dead ends, so the tests hold few expectations of their own.
 */
#include <gmock/gmock.h>

#include "platform/real6.h"
#include "tests/robustness/walker.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

using namespace std::string_literals;

constexpr int FILES_A_ROUND = 12;
constexpr int STEPS_AFTER_LOADING = 15;

struct Reader {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  std::string name;
  std::string extension;
  // From the main menu to the file chooser.
  std::string way;
  // Must load without a message that contains "Wrong"; the damaged files are made from these.
  std::vector<std::string> good_files;
};

// GoogleTest finds this by its name and argument type and then prints the name instead of the raw
// bytes of the whole struct.
void PrintTo(const Reader& reader, std::ostream* out) {
  *out << reader.name;
}

// Seven points, each x and then y as six-byte reals, 84 bytes in all: from (-2, 5) to (4, 17).
std::string parabola_points() {
  std::string bytes;
  for (int x = -2; x <= 4; ++x) bytes += real6_to_bytes(x) + real6_to_bytes(x * x + 1);
  return bytes;
}

std::string puzzle() {
  std::string bytes;
  // The s suffix makes this a std::string; a loop over the plain literal would also visit its
  // closing zero and add a stray byte. A letter becomes its place in the alphabet, so c gives 3,
  // and a space gives 0.
  for (const char letter : "cgbahcfad he abief afaegaih"s) {
    bytes += static_cast<char>(letter == ' ' ? 0 : letter - 'a' + 1);
  }
  return bytes + "-*+/--";
}

// These two stand above READERS, which is built from them: objects in one file are initialised
// from top to bottom.
const std::string REGRESSION = "choose Many variables\nchoose Regression (by deviance)\n";
const std::string THREE_POINTS =
    "type 1\nkey Enter Enter\ntype 2\nkey Enter\ntype 3\nkey Enter\n"
    "type 4\nkey Enter\ntype 7\nkey Enter Esc\n";

const std::vector<Reader> READERS = {
    {"Real",
     "fkt",
     "choose Real functions\nchoose Load",
     {"t^2;y1+p;2*t;y>x;", ";sin(x)/x;;", ";;;x^2+y^2<4;x>0;"}},
    {"Rational",
     "fkt",
     "choose Rational functions\nchoose load\nkey Space",
     {"x;(x^3+p)/((x-1)^2*(x^2+4));", "x;x+1/2;"}},
    {"Algebra",
     "alg",
     "choose Linear algebra\nchoose Load problem",
     {"11 i 3 ;2 p 20 ;;;;;;;;;", "21 2 3 ;4 0 0 ;1 1 1 ;;;;;;;;", "31;4;0;0;0;0;0;0;0;-4;"}},
    {"Programming",
     "lop",
     "choose Linear programming\nchoose Load problem",
     {"1 1 ;11 2 4 ;113 1 6 ;11", "1 1+p ;11 1 1 ;10"}},
    {"Transport",
     "top",
     "choose Transport optimization\nchoose Load transport problem",
     {"20 30 ;25 35 ;1 2 ;3 5 ;", "10 ;4 p ;2 3 ;"}},
    {"Route",
     "run",
     "choose Transport optimization\nchoose Load shortest-route problem",
     {"n0 100 9 1 ;0 0 1 9 ;0 0 0 1 ;0 0 0 0 ;", "u0 5 1 ;1 0 5 ;5 1 0 ;"}},
    {"Model",
     "rgr",
     REGRESSION + "choose Input of data\n" + THREE_POINTS +
         "choose Quit menu\nchoose Load function",
     {"3;U+V*EXP(W*x)"}},
    {"Function",
     "meh",
     "choose Many variables\nchoose Functions\nchoose Load function",
     {"2;x^2+y^2-2*x"}},
    {"Curve",
     "rau",
     "choose Many variables\nchoose Space curves\nchoose Load function",
     {"cos(t);sin(t);p*t;"}},
    {"RegressionPoints", "dat", REGRESSION + "choose Load data", {parabola_points()}},
    {"InterpolationPoints", "dat", "choose Interpolation\nchoose Load data", {parabola_points()}},
    {"Equations",
     "ode",
     "choose Differential equations\nchoose Load problem",
     {"d22Z;Z,;EXP(X)-Z;m(X)-Z,;", "d12p;0;P,;0,;x;X,;", "d42p*z;P*Z,;-y;-Y,;",
      "d32Z;Z,;-Y*Z;-Y*Z,;", "d021;2;1,;2,;x;X,;3;4;3,;4,;0;0,;"}},
    {"Complex",
     "kpl",
     "choose Complex functions\nchoose load",
     {"2TF3;4;2*p;90°;z1*z2_;"_cp, "0 ;abs(z)<1;"}},
    {"Puzzle", "zah", "choose Number puzzles\nchoose Load a puzzle", {puzzle()}},
};

class DamagedFile : public testing::TestWithParam<Reader> {
 protected:
  // Must start in the main menu, where each way begins. The exclamation mark sorts before letters
  // and digits, which puts the file at the top of the chooser's list.
  static void load(Walker& walker, std::string_view bytes) {
    // The first in the list, whatever the walk has saved meanwhile.
    write_host_file(walker.directory() / ("!." + GetParam().extension), bytes);
    walker.run(GetParam().way);
    EXPECT_TRUE(walker.in_chooser());
    walker.pick_first_file();
  }
};

TEST_P(DamagedFile, IsLoadedOrRefusedAndTheChapterGoesOn) {
  // The Walker starts its program through confine, which refuses to run anything when the kernel
  // cannot restrict it.
  if (!can_confine()) GTEST_SKIP() << "this kernel has no Landlock";
  const std::vector<std::string>& good_files = GetParam().good_files;
  const Rounds rounds = rounds_to_run(1);
  for (unsigned round = rounds.first; round < rounds.end; ++round) {
    Walker walker(round);
    for (int i = 0; i < FILES_A_ROUND; ++i) {
      // The good files take turns: with two of them, each is damaged six times in a round.
      load(walker, walker.random().damaged(good_files[i % good_files.size()]));
      walker.wander(STEPS_AFTER_LOADING);
      walker.return_to_main_menu();
    }
    // The same program has by now met every damaged file of the round, so a state spoilt by one of
    // them would show here.
    for (const std::string& bytes : good_files) {
      load(walker, bytes);
      EXPECT_THAT(walker.screen_text(), testing::Not(testing::HasSubstr("Wrong"))) << bytes;
      walker.return_to_main_menu();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedFile, testing::ValuesIn(READERS),
                         [](const auto& reader) { return reader.param.name; });

TEST(DamagedChooserFile, IsUsedOrRefusedAndTheChooserCanBeLeft) {
  const Rounds rounds = rounds_to_run(FILES_A_ROUND);
  for (unsigned round = rounds.first; round < rounds.end; ++round) {
    for (const std::string name : {"sf.da", "std.pal"}) {
      Journey journey("chooser speichern *.fkt");
      const std::string good = read_host_file(PROGRAM_DIRECTORY "/../share/orvalto/" + name);
      // The damage depends on the round and the file alone, so the numbers in the failure message
      // are enough to repeat it.
      journey.write_file(name, RandomInput(round).damaged(good));
      journey.run("key Enter");
      EXPECT_EQ(journey.run("status"), "exited 0\n") << name << " of round " << round;
    }
  }
}

}  // namespace
}  // namespace orvalto
