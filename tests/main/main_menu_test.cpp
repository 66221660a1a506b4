/*
 * Runs the main program through scripted journeys that check its menu, its information boxes, the
 * mouse and the way it ends. The journeys rely on the order of the menu entries. A last test runs
 * the drive program itself and checks that its exit code reports failures, on which such scripts
 * depend.
 */
#include <gtest/gtest.h>

#include "platform/spawn.h"
#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

TEST(MainMenu, TitleEveryInformationBoxAndQuit) {
  Journey journey;
  journey.run(R"(
    expect Orvalto
    expect Version 4.68e
    rclick 5 5
    expect * Exact derivatives
    key Esc Left Right Tab
    expect * Exact derivatives
    key Home)");
  // The first and the last line of each box: none may have scrolled.
  const std::pair<const char*, const char*> boxes[] = {
      {"LINEAR ALGEBRA", "10x10-matrix"},
      {"LINEAR PROGRAMMING", "10 variables, 15 constraints LC"},
      {"OPTIMIZATION OF TRANSPORTS", "(Shortest route: 11 stations)"},
      {"COMPLEX NUMBERS", "Numerical solution of equalities"},
      {"RATIONAL FUNCTIONS", "Highest degree of the polynomials: 14"},
      {"  FUNCTIONS", "254 char."},
      {"DIFFERENTIAL EQUATIONS (DEQ)", "Graphical representation"},
      {"INTERPOLATION", "100 points"},
      {"MANY VARIABLES", "3. Nonlinear equation(s)"},
      {"NUMBER PUZZLES", "as you can find in newspapers."},
      {"For any questions", "ENTER ==> Documentation"},
      {"So long!", "So long!"},
  };
  // Down follows each box, so after the twelfth the highlight has wrapped round to LINEAR ALGEBRA.
  // One Up then returns to the last entry, where Enter quits.
  for (const auto& [first, last] : boxes) {
    journey.run(concat("expect ", first, "\nexpect ", last, "\nkey Down"));
  }
  EXPECT_EQ(journey.run("expect LINEAR ALGEBRA\nstatus"), "running\n");
  EXPECT_EQ(journey.run("key Up Enter\nstatus"), "exited 0\n");
}

TEST(MainMenu, TheMouseStepsTheHighlightAndChooses) {
  Journey journey;
  // Moves of a few pixels leave the highlight alone, while going down to 270 steps it by one
  // entry; sideways moves and the right button do nothing. The final click is far from the menu
  // and still chooses the highlighted entry.
  journey.run(R"(
    click 320 240
    move 323 246
    move 318 233
    expect * Exact derivatives
    move 320 270
    expect DIFFERENTIAL EQUATIONS
    move 500 270
    rclick 500 270
    expect DIFFERENTIAL EQUATIONS
    key PgDn
    click 10 10)");
  EXPECT_EQ(journey.run("status"), "exited 0\n");
}

TEST(MainMenu, ProgramsInTheWorkingDirectoryAreNeverStarted) {
  Journey journey;
  for (const char* name : {"contents.com", "contents"}) {
    // Either script would leave a file named "started" behind if the program ran it.
    write_host_script(journey.directory() / name, "touch started");
  }
  journey.enter("Info");
  journey.run("key Space\nexpect So long!");
  EXPECT_FALSE(journey.has_file("started"));
}

TEST(Drive, SucceedsOnlyWhenNoCommandFailedAndNothingCrashed) {
  const auto exit_code = [](const char* commands, const std::string& program) {
    // The shell receives drive as $0, the program as $1 and the commands as $2. A pipeline returns
    // the status of its last command, so the result is drive's own exit code.
    const auto child = spawn("/bin/sh", {"-c", "printf \"$2\" | \"$0\" \"$1\" >/dev/null 2>&1",
                                         PROGRAM_DIRECTORY "/drive", program, commands});
    return wait_for_child(child.value()).exit_code;
  };
  const ScratchDirectory scratch;
  // The script kills its own shell with a signal, which stands for a crash; the status command
  // itself does not fail.
  write_host_script(scratch.path() / "crash", "kill -SEGV $$");
  EXPECT_EQ(exit_code("key Enter\nexpect Quit\n", "orvaltoe"), 0);
  // The later expect succeeds, but it must not hide the failure before it.
  EXPECT_EQ(exit_code("key Enter\nexpect Exit\nexpect Quit\n", "orvaltoe"), 1);
  EXPECT_EQ(exit_code("key Enter\nchoose Linear\n", "orvaltoe"), 1);
  EXPECT_EQ(exit_code("key F11\n", "orvaltoe"), 1);
  EXPECT_EQ(exit_code("status\n", scratch.path() / "crash"), 1);
}

}  // namespace
}  // namespace orvalto
