/*
 * Runs the programs in real windows and sends them keys, clicks and signals, mostly through
 * xdotool. The input tests use input_probe, whose stderr shows what arrived; the others run
 * orvaltoe and look at its screen, its exit code and what it leaves behind. Windows react in their
 * own time, so checks on a running program wait for the expected state instead of looking once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "platform/spawn.h"
#include "tests/support/desktop.h"

namespace orvalto {
namespace {

void expect_received(const Desktop& desktop, const std::string& input) {
  // Waits for the length only, so that a wrong text is compared and shown in full. The text grows
  // over a whole run, and input must repeat what came earlier.
  eventually([&] { return desktop.standard_error().size() >= input.size(); });
  EXPECT_EQ(desktop.standard_error(), input);
}

bool has_ended(int process) {
  const std::string status = read_host_file(concat("/proc/", process, "/stat"));
  // A process that is gone has no stat file to read; state Z is one that has ended but that its
  // parent has not yet collected.
  return status.empty() || contains(status, ") Z ");
}

TEST(Window, MainMenuWorksWithRealKeysAndMouse) {
  Desktop desktop;
  desktop.start("orvaltoe");
  ASSERT_TRUE(desktop.shows("Orvalto"));
  desktop.run("xdotool mousemove --window WINDOW 600 400 windowfocus WINDOW key space");
  ASSERT_TRUE(desktop.shows("* Exact derivatives"));
  desktop.run("xdotool key --delay 0 Down Down Down Down");
  ASSERT_TRUE(desktop.shows("NUMBER PUZZLES"));

  // A trembling hand moves nothing, so one deliberate move up leads to the item before.
  for (int i = 0; i < 5; ++i) {
    desktop.run("xdotool mousemove_relative 3 6 mousemove_relative -- -3 -6");
  }
  desktop.run("xdotool mousemove_relative -- 0 -60");
  ASSERT_TRUE(desktop.shows("MANY VARIABLES"));
  desktop.run("xdotool key End");
  ASSERT_TRUE(desktop.shows("So long!"));
  desktop.run("xdotool click 1");
  EXPECT_EQ(desktop.wait_for_exit_code(), 0);
  EXPECT_FALSE(desktop.has_temporary_files());
}

TEST(Window, KeysFollowTheLayoutAndDeadKeysGiveThePowerSign) {
  Desktop desktop;
  desktop.run("setxkbmap de");
  desktop.start("input_probe");
  desktop.run("xdotool mousemove --window WINDOW 10 10 windowfocus WINDOW");
  desktop.run("xdotool key x dead_circumflex 2 less equal degree dead_circumflex space z");
  desktop.run("xdotool key dead_circumflex x dead_circumflex parenleft Return Escape Prior F2");
  // The dead key followed by a space gives the sign alone; followed by 2, x or a parenthesis it
  // gives the sign and then that character.
  expect_received(desktop, "x^2<=°^z^x^(<13><27><0>I<0><");
}

TEST(Window, EveryTapCountsOnceAtThePixelUnderThePointer) {
  Desktop desktop;
  desktop.start("input_probe");
  desktop.run("xdotool mousemove --window WINDOW 201 101 click --repeat 2 --delay 0 1");
  // Each picture pixel covers two by two window pixels here, so 201 and 101 halve and round down
  // to 100 and 50.
  expect_received(desktop, "L(100,50)L(100,50)");

  // 960 x 720 between two bars of 120.
  desktop.run("xdotool windowsize --sync WINDOW 1200 720");
  // Until the picture is redrawn at its new size, a click would be aimed at the old layout. The
  // probe's blue background tells the picture from the black bars.
  ASSERT_TRUE(
      eventually([&] { return desktop.pixel(-10, 9) == 0 && desktop.pixel(639, 479) != 0; }));
  desktop.run("xdotool mousemove --window WINDOW 1079 300 click 3");
  // The scale is now 720 / 480 = 1.5: (1079 - 120) / 1.5 rounds down to 639, the last column, and
  // 300 / 1.5 is 200.
  expect_received(desktop, "L(100,50)L(100,50)R(639,200)");
}

TEST(Window, EveryWayOfEndingLeavesNothingBehind) {
  struct Ending {
    std::function<void(Desktop&)> cause;
    int exit_code;
  };
  // Each run has two processes, and either may be the one that is hit; both must end. A signal is
  // reported as 128 plus its number, so SIGINT gives 130.
  const Ending endings[] = {
      {[](Desktop& d) { d.close_window(); }, 0},
      {[](Desktop& d) { d.run("xdotool windowfocus WINDOW key ctrl+Pause keyup ctrl"); }, 255},
      {[](Desktop& d) { kill(d.processes()[0], SIGINT); }, 128 + SIGINT},
      {[](Desktop& d) { kill(d.processes()[0], SIGKILL); }, 128 + SIGKILL},
      {[](Desktop& d) { kill(d.processes()[1], SIGTERM); }, 128 + SIGTERM},
  };
  Desktop desktop;
  for (const Ending& ending : endings) {
    desktop.start("orvaltoe");
    // Noted before the cause, so that the same processes can be looked up after the end.
    const std::vector<int> processes = desktop.processes();
    ASSERT_EQ(processes.size(), 2U);
    ending.cause(desktop);
    EXPECT_EQ(desktop.wait_for_exit_code(), ending.exit_code);
    EXPECT_TRUE(eventually([&] { return std::ranges::all_of(processes, has_ended); }));
    EXPECT_FALSE(desktop.has_temporary_files());
  }
}

TEST(Window, WithoutADisplayOneLineSaysSo) {
  const ScratchDirectory scratch;
  const std::string errors = scratch.path() / "errors";
  // The shell takes the words after the command text as $0 and $1, so the paths need no quoting
  // inside it.
  const auto child = spawn("/bin/sh", {"-c", "env -u DISPLAY -u WAYLAND_DISPLAY \"$0\" 2>\"$1\"",
                                       PROGRAM_DIRECTORY "/orvaltoe", errors});
  EXPECT_EQ(wait_for_child(child.value()).exit_code, 1);
  const std::string message = read_host_file(errors);
  EXPECT_TRUE(contains(message, "no display")) << message;
  EXPECT_EQ(std::ranges::count(message, '\n'), 1);
}

}  // namespace
}  // namespace orvalto
