/*
 * Types into the value, parameter and menu dialogs through dialog_probe and compares the numbered
 * line that ends each round, while the row and parameter functions are also called directly. Each
 * journey starts a probe of its own with p = 2 and q = 3. Within a journey the rounds build on
 * each other, so a step put in or taken out shifts the numbers expected after it.
 */
#include <gmock/gmock.h>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/value_input.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

using testing::ElementsAre;
using testing::Optional;

// Enter and Esc on an untouched line both give 0, but only Esc counts as an abort. After 12 has
// been typed, Esc ends the entry like Enter: round 7 gives 12 without "aborted".
TEST(ValueInput, RealsAreConstantExpressions) {
  Journey journey("dialog_probe real p");
  journey.run("key Enter Esc\nexpect 1: [0].\nexpect 2: [0] aborted.");
  journey.answer({"2*pi/3", "sqrt(2)", "(1+2)(3+4)", "-1E-3"});
  journey.run(R"(
    expect 3: [2.0944].
    expect 4: [√2].
    expect 5: [21].
    expect 6: [-0.001].
    type 12
    key Esc
    expect 7: [12].)");
}

// 1/0 has no value, p is not allowed in a plain real even while in use, and 1E39 is too large for
// Real6. Each stays on the line with the correction behind it; the 70 digits that follow are
// refused too, until Esc gives up.
TEST(ValueInput, AWrongRealIsCorrectedOnTheSameLine) {
  Journey journey("dialog_probe real p");
  journey.answer({"1/0", "p", "1E39", "5"});
  journey.run("expect ? 1/0 Correction: p Correction: 1E39 Correction: 5\nexpect 1: [5].");
  journey.answer({std::string(70, '1')});
  journey.run("key Esc\nexpect 2: [0] aborted.");
}

// q has the value 3 here, but only p was named as in use, so q+1 is refused while p+1 gives 3.
TEST(ValueInput, OnlyTheParametersInUseAreAllowed) {
  Journey journey("dialog_probe real-pq p");
  journey.answer({"q+1", "p+1"});
  journey.run("expect q+1 Correction: p+1\nexpect 1: [3].");
}

// p and q are accepted though the command line names no parameters, but x is not. The star is put
// in while typing and the blank is dropped. Five Del empty the five characters of 2*p+q, which
// counts as an abort, and the round after that starts from 0 again.
TEST(ValueInput, ATermIsKeptAsTypedAndEditedAgain) {
  Journey journey("dialog_probe term");
  journey.run(R"(
    key Enter
    expect 1: [0].
    key Backspace
    type 2p+x
    key Enter
    expect 2*p+x Correction: 2*p+x
    key Backspace
    type q
    key Space Enter
    expect 2: [2*p+q].
    key Home Del Del Del Del Del Enter
    expect 3: [] aborted.
    key Esc
    expect 4: [0] aborted.)");
}

// 12.5 and 40000 fail as integers and are corrected on the line; 11 is an integer but lies outside
// -5..10, so it gets the message instead. Enter on the empty new line then aborts and the 7 stays.
TEST(ValueInput, IntegersAreCheckedAndAnAbortKeepsTheValue) {
  Journey journey("dialog_probe count");
  journey.answer({"12.5", "40000", "11", "10"});
  journey.run("expect 12.5 Correction: 40000 Correction: 11\nexpect Invalid value! New value: 10");
  journey.answer({"11"});
  journey.run("key Enter\nexpect 1: [10].\nexpect 2: [7] aborted.");
  journey.answer({"-3", "--3"});
  journey.run("expect 3: [3].\nexpect 4: [-3].");
}

// 1 and 1.05 lie closer than 0.1 and both ends are asked for again; 3 and -1 are then put in
// order. Esc at the second end discards the 4 already given.
TEST(ValueInput, AnIntervalIsOrderedAndNotTooShort) {
  Journey journey("dialog_probe interval");
  journey.answer({"1", "1.05", "3", "-1", "4"});
  journey.run("key Esc\nexpect 1: [-1..3].\nexpect 2: [none] aborted.");
}

// Only three characters fit, so f and g are lost, Backspace removes the backslash and the colon
// takes its place. Unlike in a real, Esc here throws away what was typed.
TEST(ValueInput, APlainLineKeepsToItsLength) {
  Journey("dialog_probe line").run(R"(
    key Backspace
    type 2d\fg
    key Backspace
    type :
    key Enter
    expect ? 2d:
    expect 1: [2d:].
    type a
    key Esc
    expect 2: [] aborted.)");
}

// The p in exp and pi and the q in sqrt belong to names and do not count. Letters are reported as
// capitals. Among rows the search ends at the empty one, so the q behind it is not found.
TEST(Parameters, AreFoundAsLettersThatStandAlone) {
  EXPECT_EQ(parameters_in_text("exp(Q) sqrt(2) pi").letters(), "Q");
  EXPECT_EQ(parameters_in_text("p").letters(), "P");
  const std::string rows[] = {"1 2*p ", "", "q "};
  EXPECT_EQ(parameters_in_rows(rows).letters(), "P");
}

// The Esc leaves the question for p open, so 5 still goes to p and 6 to q.
TEST(Parameters, EscapeDoesNotSkipTheFirstQuestion) {
  Journey journey("dialog_probe ask pq");
  journey.run("key Esc");
  journey.answer({"5", "6"});
  journey.run("expect Parameter: p= 0\nexpect 1: [ p=5 q=6].");
}

TEST(Parameters, EscapeInAChangeNeverLosesAValue) {
  // p+3 is worked out with the old p = 2 and gives 5. The Esc then meets the question for q, which
  // is where the four ways differ: ask-again repeats it, stop keeps the new p, and cancel brings
  // back p = 2.
  const std::string new_p_then_escape = "type p+3\nkey Enter Esc\n";
  const std::pair<const char*, std::string> cases[] = {
      {"ask-again",
       "key Esc\n" + new_p_then_escape + "type q+1\nkey Enter\nexpect 1: [changed p=5 q=4]."},
      {"skip", "key Esc\ntype 9\nkey Enter\nexpect 1: [changed p=2 q=9]."},
      {"skip", "key Esc Esc\nexpect 1: [kept p=2 q=3]."},
      {"stop", new_p_then_escape + "expect 1: [changed p=5 q=3] aborted."},
      {"cancel", new_p_then_escape + "expect 1: [kept p=2 q=3] aborted."},
  };
  for (const auto& [dialog, commands] : cases) {
    Journey(concat("dialog_probe ", dialog, " pq")).run(commands);
  }
}

// BeforeLast puts the zeros in front of the last entry, so 1 5 becomes 1 0 0 5, while AtEnd puts
// them behind it. A row that is already too long is not cut, and a result ends in a blank.
TEST(EntryRows, AreSplitPaddedAndEvaluated) {
  EXPECT_THAT(split_row("  1  -2 p+1"), ElementsAre("1", "-2", "p+1"));
  EXPECT_EQ(padded_row("1 5", 4, Padding::BeforeLast), "1 0 0 5 ");
  EXPECT_EQ(padded_row("1 5 ", 3, Padding::AtEnd), "1 5 0 ");
  EXPECT_EQ(padded_row("", 2, Padding::BeforeLast), "0 0 ");
  EXPECT_EQ(padded_row("1 2 3", 2, Padding::AtEnd), "1 2 3 ");

  set_parameter_values({2, 3});
  EXPECT_THAT(evaluate_row("1 -2 p*q "), Optional(ElementsAre(1, -2, 6)));
  // p is 2, so the second entry divides by zero; one entry without a value leaves the whole row
  // without a result.
  EXPECT_EQ(evaluate_row("1 1/(p-2) 3 "), std::nullopt);
}

// Blanks separate entries, so those inside "1 + p" have to go, or the row would gain three entries
// instead of one.
TEST(EntryRows, AnEntryStaysOneWholeEntry) {
  const std::string long_entry(200, '1');
  std::string row = "7";
  append_entry(row, "1 + p");
  append_entry(row, long_entry);
  EXPECT_THAT(split_row(row), ElementsAre("7", "1+p", long_entry));
}

// (1 2) would be split into "(1" and "2)", neither of which compiles. Four entries exceed the
// limit of 3, and a blank row is bad as well.
TEST(EntryRows, EachEntryMustCompileByItself) {
  Journey journey("dialog_probe row");
  journey.answer({"1  -2 p ", "1 2 3 4", "(1 2)", " "});
  journey.run(R"(
    expect 1: [good].
    expect Too many!
    expect 2: [bad].
    expect Syntax error
    expect 3: [bad].
    expect 4: [bad].)");
}

// With p in use, two steps down from the start lead to code 9 instead of 7, yet Quit keeps its 8:
// the codes belong to the items and not to their places.
TEST(SharedMenus, StartOnTheirItemAndKeepTheirCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"edit-menu", "key Enter\nexpect <4>"},
      {"input-menu", "expect Read directory\nexpect Quit menu\nexpect └──\nkey Enter\nexpect <3>"},
      {"actions-menu", "key Enter\nexpect <6>"},
      {"result-menu", "key Enter\nexpect <5>"},
      {"result-menu", "key Down Down Enter\nexpect <7>"},
      {"result-menu p", "key Down Down Enter\nexpect <9>"},
      {"result-menu p", "choose Quit\nexpect <8>"},
  };
  for (const auto& [menu, commands] : cases) Journey(concat("dialog_probe ", menu)).run(commands);
}

}  // namespace
}  // namespace orvalto
