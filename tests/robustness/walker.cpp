/*
 * Plays a user who explores the program at random, confined to a scratch directory. Each step
 * reads the driver's screen, decides whether it shows a chooser, a plot, a menu or a dialog, and
 * sends fitting input. Commands reach the driver through run, which records them in history_; keys
 * also pass through send, which breaks off long computations. The first failure sets failed_,
 * after which run does nothing and the loops of the walk come to an end.
 */
#include "tests/robustness/walker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/palette.h"
#include "tools/drive/commands.h"
#include "tools/drive/screen_reader.h"

namespace orvalto {
namespace {

constexpr const char* CONFINE = PROGRAM_DIRECTORY "/confine";

constexpr std::string_view CLICK_FIRST_FILE = "click 100 232";
constexpr std::string_view CLICK_NEW_NAME = "click 490 268";

// A computation that takes longer is broken off, and then it has the driver's patience to stop.
constexpr std::chrono::milliseconds LONG_COMPUTATION{400};
constexpr int LONGEST_MENU = 20;
constexpr int STEPS_TO_FIND_THE_WAY_OUT = 3000;
constexpr std::size_t COMMANDS_SHOWN = 30;

// Matches part of the caption in any case, so "Quit menu", "Menu ↑" and "No change" all count.
bool leads_out(const std::string& caption) {
  const std::string words = lower_case(caption);
  return contains(words, "quit") || contains(words, "menu") || contains(words, "no change");
}

}  // namespace

bool can_confine() {
  const ScratchDirectory scratch;
  // Tries the real thing: confine returns failure unless the kernel accepts every rule, and
  // /bin/true then returns 0.
  const auto child = spawn(CONFINE, {scratch.path(), "/bin/true"});
  return child && wait_for_child(*child).exit_code == 0;
}

Walker::Walker(unsigned seed) : seed_(seed), random_(seed) {
  const std::string root = scratch_.path();
  // Stands in for the printing command and keeps what it is given in a file. Even seeds find it
  // through PATH; odd seeds run with an empty PATH.
  write_host_script(scratch_.path() / "bin/lp", "cat >paper");
  // Set here and not for the program alone, since the host makes the private directory.
  setenv("TMPDIR", root.c_str(), 1);
  const drive::Failure failure = driver_.start(
      CONFINE,
      {root, "/usr/bin/env", "HOME=" + root, seed % 2 == 0 ? "PATH=" + root + "/bin" : "PATH=",
       concat("ORVALTO_SEED=", seed), "ASAN_OPTIONS=abort_on_error=1",
       "UBSAN_OPTIONS=abort_on_error=1:print_stacktrace=1", PROGRAM_DIRECTORY "/orvaltoe"});
  unsetenv("TMPDIR");
  if (failure) fail(*failure);
  key("Enter");
}

Walker::~Walker() {
  // Expects the main menu, whose last item ends the program. This uses run and not send, because
  // send takes the end of the program for a failure.
  run("key End Enter");
  if (!failed_ && driver_.status() != "exited 0") fail("Quit did not end the program cleanly");
}

void Walker::fail(const std::string& reason) {
  // Only the first failure is reported, since later ones would mostly follow from it.
  if (std::exchange(failed_, true)) return;
  std::string last_commands;
  // The smaller of the two sizes is subtracted, so the unsigned index cannot wrap below zero: 12
  // commands start at 0, 100 at 70.
  for (auto i = history_.size() - std::min(history_.size(), COMMANDS_SHOWN); i < history_.size();
       ++i) {
    last_commands += history_[i] + '\n';
  }
  ADD_FAILURE() << "round " << seed_ << ": " << reason << ", after\n"
                << last_commands << drive::screen_text(screen());
}

void Walker::run(std::string_view commands) {
  std::istringstream lines{std::string(commands)};
  for (std::string line; !failed_ && std::getline(lines, line);) {
    history_.emplace_back(trimmed(line));
    std::string output;
    // Recorded before it runs, so that a failure report ends with the command that caused it.
    if (const auto failure = drive::run_command(driver_, history_.back(), output)) fail(*failure);
    if (driver_.host().any_program_crashed()) fail("a program crashed");
  }
}

// ESC ends a computation, or M a search.
void Walker::send(const std::string& command) {
  run(command);
  // A result from settle means that the program is still busy. It gets 400 ms, then Esc, 400 ms
  // more, then M, and only after a last, longer wait is it a failure.
  if (!failed_ && driver_.settle(LONG_COMPUTATION)) run("!key Esc");
  if (!failed_ && driver_.settle(LONG_COMPUTATION)) run("!type m");
  if (!failed_ && driver_.settle()) fail("a computation cannot be broken off");
  if (driver_.host().any_program_crashed()) fail("a program crashed");
  if (driver_.host().exit_code()) fail("the program ended");
}

// What is still to be typed is not meant for the main menu.
void Walker::type(std::string_view text) {
  const std::size_t before = history_.size();
  for (const char c : text) {
    if (!in_main_menu()) send(c == ' ' ? "!key Space" : concat("!type ", c));
  }
  // If each character made exactly one entry, they are joined for the report: "x^2" becomes one
  // "type x^2" instead of three lines. With an Esc or M in between, the entries stay apart.
  if (!failed_ && history_.size() == before + text.size()) {
    history_.resize(before);
    history_.push_back(concat("type ", text));
  }
}

void Walker::key(std::string_view names) {
  std::istringstream words{std::string(names)};
  for (std::string name; words >> name;) {
    // Asked again before each key, since the one before may have led back to the main menu.
    if (!in_main_menu()) send("!key " + name);
  }
}

bool Walker::in_main_menu() {
  return !screen().graphics_on && drive::text_screen_shows(screen(), "║ Number puzzles"_cp);
}

// Nothing else has a palette of its own.
bool Walker::in_chooser() {
  for (int i = 0; screen().graphics_on && i < COLOUR_COUNT; ++i) {
    // Comparing the green part of each register with its standard value is enough to tell.
    if (screen().registers[i].green != standard_register(i).green) return true;
  }
  return false;
}

void Walker::use_mouse() {
  const std::string action = random_.one_of({"click", "click", "rclick", "move"});
  // Drawn in a statement of its own: the order in which the arguments of one call are evaluated is
  // not fixed, and the same seed must give the same walk.
  const int x = random_.below(SCREEN_WIDTH);
  run(concat(action, ' ', x, ' ', random_.below(SCREEN_HEIGHT)));
}

void Walker::step_in_menu(Aim aim) {
  const std::string direction = random_.percent(70) ? "Down" : "Right";
  // Without a highlighted item the caption is empty and does not lead out.
  const auto at_exit = [&] { return leads_out(drive::highlighted_caption(screen()).value_or("")); };
  for (int moves = random_.below(LONGEST_MENU); moves > 0; --moves) key(direction);
  // Not always, since what looks like the way out may lead round in a circle.
  if (aim == Aim::Leave && random_.percent(85)) {
    for (int moves = 0; moves < LONGEST_MENU && !at_exit(); ++moves) key(direction);
  }
  // A walk that is to stay takes the way out only one time in four, or it would soon be over.
  if (aim == Aim::Leave || !at_exit() || random_.percent(25)) key("Enter");
}

void Walker::pick_first_file() {
  run(CLICK_FIRST_FILE);
  key("Enter");
}

void Walker::step_in_chooser(Aim aim) {
  if (aim == Aim::Leave || random_.percent(10)) {
    // Out of the name editor or the question for a drive first.
    type("h");
    run("rclick 0 0");
    key("Enter");
  } else if (random_.percent(10)) {
    use_mouse();
  } else if (random_.percent(50)) {
    pick_first_file();
  } else {
    run(CLICK_NEW_NAME);
    type(random_.one_of({"a", "b", "c.d", "?"}));
    key("Enter Enter");
  }
}

void Walker::step_in_plot(Aim aim) {
  if (aim == Aim::Leave || random_.percent(8))
    return key(random_.one_of({"Esc", "Space", "Enter"}));
  if (random_.percent(20)) return use_mouse();
  if (random_.percent(40)) {
    const std::string name = random_.one_of({"Up", "Down", "Left", "Right", "PgUp", "PgDn"});
    // One time in ten the key is held for 40 presses, enough to push a value far from where it
    // began.
    for (int times = random_.percent(90) ? 1 : 40; times > 0; --times) key(name);
    return;
  }
  constexpr std::string_view PLOT_KEYS = "+-gs12pqbietfnrwlcdxyzamouv";
  const char letter = PLOT_KEYS[random_.below(PLOT_KEYS.size())];
  type({&letter, 1});
  // These letters are followed by an answer and Enter. After the other letters that happens one
  // time in twenty, so text also arrives where it may not be asked for.
  if (is_one_of(letter, "pqbw") || random_.percent(5)) {
    type(random_.answer());
    key("Enter");
  }
}

void Walker::erase_offered_text() {
  const auto place = [&] { return std::pair(screen().cursor.column, screen().cursor.row); };
  const std::size_t before = history_.size();
  for (std::size_t erased = 0; erased <= MAX_TEXT_LENGTH && !screen().graphics_on; ++erased) {
    const auto from = place();
    key(erased == 0 ? "End Backspace" : "Backspace");
    // A Backspace that leaves the cursor in place has found nothing more to erase.
    if (place() == from) break;
  }
  // Shortens the report: End and five Backspaces make six entries, which become End and
  // "(Backspace 5 times)".
  if (!failed_ && history_.size() > before + 2) {
    const std::size_t count = history_.size() - before - 1;
    history_.resize(before + 1);
    history_.push_back(concat("(Backspace ", count, " times)"));
  }
}

void Walker::step_in_dialog(Aim aim) {
  // The cursor's row counts from 1, the cells from 0.
  const auto& row = screen().cells[screen().cursor.row - 1];
  std::string line;
  for (const TextCell& cell : row) line += lower_case_letter(cell.character);
  if (contains(line, "press any key")) return key("Space");
  // A question ends its line; a typed text that happens to hold "y/n" is no question.
  if (trimmed(line).ends_with("(y/n)?")) {
    return type(aim == Aim::Leave ? "n" : random_.one_of({"y", "n"}));
  }
  // Esc is likely on the way out and rare otherwise, so that most dialogs get an answer.
  if (random_.percent(aim == Aim::Leave ? 40 : 3)) return key("Esc");
  if (random_.percent(15))
    return type(random_.one_of({"1", "2", "3", "0", "y", "n", "a", "+", "<"}));
  if (random_.percent(4)) {
    return key(random_.one_of({"Tab", "Del", "Ins", "Up", "Down", "Left", "Home", "F1", "PgUp"}));
  }
  if (random_.percent(12)) return key("Enter");
  erase_offered_text();
  // Without an answer the field is entered empty, which happens in half the cases on the way out.
  if (random_.percent(aim == Aim::Leave ? 50 : 92)) type(random_.answer());
  key("Enter");
}

void Walker::step(Aim aim) {
  // The chooser is in graphics mode too, so it must be recognised before the plot.
  if (in_chooser()) return step_in_chooser(aim);
  if (screen().graphics_on) return step_in_plot(aim);
  // A visible cursor means that text is expected even if something is highlighted. One menu in
  // twenty is treated as a dialog, so menus get typed text as well.
  if (drive::highlighted_caption(screen()) && screen().cursor.shape == CursorShape::Hidden &&
      random_.percent(95)) {
    return step_in_menu(aim);
  }
  step_in_dialog(aim);
}

void Walker::wander(int steps) {
  for (; steps > 0 && !failed_ && !in_main_menu(); --steps) step(Aim::Stay);
}

void Walker::return_to_main_menu() {
  for (int steps = 0; !failed_ && !in_main_menu(); ++steps) {
    // The failure also ends the loop; the step that still follows sends nothing.
    if (steps == STEPS_TO_FIND_THE_WAY_OUT) fail("no way leads back to the main menu");
    step(Aim::Leave);
  }
}

}  // namespace orvalto
