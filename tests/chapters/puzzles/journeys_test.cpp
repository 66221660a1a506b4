/*
 * Plays whole sessions of the puzzle chapter through the Journey commands, from the menu to the
 * screen, the printer and the files. The fixture adds helpers for typing, saving, loading and
 * reading a puzzle row. Each test enters the chapter itself and builds on the state its earlier
 * steps left, so the order of the commands matters.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "chapters/puzzles/file.h"
#include "tests/chapters/puzzles/written_puzzle.h"
#include "tests/support/journey.h"

namespace orvalto::puzzles {
namespace {

using testing::HasSubstr;

class PuzzleJourney : public testing::Test, protected Journey {
 protected:
  void type_puzzle(std::string_view keys) { run(concat("choose Input of a puzzle\ntype ", keys)); }

  void save(std::string_view name) {
    run("choose Save this puzzle");
    save_as(name);
  }

  void load(std::string_view name) {
    run("choose Load a puzzle");
    pick_file(name);
  }

  // One row of the screen, as far as a puzzle with its numbers reaches.
  std::string puzzle_row(int row) {
    // Rows count from 1, since the loop reads as many lines as the number given and keeps the
    // last.
    std::istringstream rows(screen());
    std::string line;
    while (row-- > 0) std::getline(rows, line);
    // Pads a short row and cuts a long one, so a menu further right drops out and substr(22) below
    // is in range.
    line.resize(37, ' ');
    return line;
  }
};

TEST_F(PuzzleJourney, AConstructedPuzzleIsShownPrintedSolvedSavedAndLoaded) {
  attach_printer();
  enter("Number puzzles");
  run("expect Standard of a number puzzle:");
  EXPECT_FALSE(shows("Save this puzzle"));

  run("choose Construct new puzzle");
  const std::string letters(trimmed(puzzle_row(10)));
  EXPECT_THAT(letters, testing::MatchesRegex("a[a-j ]* [-+*/] [a-j ]+ = [a-j ]+"));
  run("choose Show a solution");
  const std::string both = puzzle_row(10);
  // The letters take columns 2 to 16 and the numbers begin at 22, five blanks later.
  const std::string numbers = both.substr(22);
  EXPECT_THAT(both, HasSubstr(letters));
  EXPECT_THAT(numbers, testing::MatchesRegex("[0-9 ]+ [-+*/] [0-9 ]+ = [0-9 ]+"));

  run("choose Print this puzzle\ntype n");
  EXPECT_THAT(printed(), testing::StartsWith(both + '\n'));
  run("choose Show a solution");
  EXPECT_EQ(puzzle_row(2), both);

  // Runs once after the search and once after loading. Both must agree with the letters and
  // numbers noted at construction, which shows that the file brought back the same puzzle.
  const auto expect_solved = [&] {
    EXPECT_EQ(trimmed(puzzle_row(2)), letters);
    EXPECT_THAT(screen(), HasSubstr(numbers));
    run("expect NO OTHER SOLUTIONS!");
    EXPECT_FALSE(shows("Show a solution"));
  };
  run("choose Find all solutions");
  expect_solved();
  save("made");
  load("made.zah");
  expect_solved();
  run("choose Quit\nexpect Linear algebra");
}

TEST_F(PuzzleJourney, TheExampleIsSolvedWhateverElseIsTypedInBetween) {
  enter("Number puzzles");
  // Capitals, blanks at every place, and keys that are refused: a third blank among them.
  type_puzzle("CGBx -ahk1cfad/a--he *a biefaf +aeg   a");
  run("expect 3.LINE:     af  + aeg =   a\nexpect NO SOLUTION EXISTS!");
  // The same puzzle, except that the last number is now aih. Before, af + aeg had to equal the
  // single letter a, which no digits allow.
  type_puzzle("CGBx -ahk1cfad/a--he *a bief af+aegaih");
  run(R"(
    key Enter
    expect 972 - 159 = 813
    expect 54 *  12 = 648
    expect 18 + 147 = 165
    expect NO OTHER SOLUTIONS!
  )");
}

TEST_F(PuzzleJourney, ATypedPuzzleComesBackFromItsFileWithALeadingJ) {
  enter("Number puzzles");
  type_puzzle("jgb-ahjfad/-- he* abief af+aegaih");
  run("key Enter\nexpect 972 - 159 = 813");

  // Neither a broken-off input, nor a wrong file, nor leaving the chapter touches the puzzle.
  type_puzzle("abc+defghi***a");
  run("key Esc");
  // The length is right and the 27 cells are valid; only the '=' in the last operator's place
  // makes the file wrong.
  write_file("bad.zah", std::string(27, '\1') + "+++++=");
  load("bad.zah");
  run("expect Wrong file!\nkey Enter\nchoose Number puzzles\nchoose Input of a puzzle\nkey Esc");
  save("typed");
  // The file keeps the letters as typed. Only after loading are they named anew by first
  // appearance: jgb becomes abc, and ahj becomes dea.
  EXPECT_EQ(read_file("typed.zah"),
            encode(written_puzzle("jgb,ahj,fad, he, ab,ief, af,aeg,aih", "-*+/--")));

  load("typed.zah");
  run("expect abc - dea = fdg\nexpect 972 - 159 = 813\nexpect NO OTHER SOLUTIONS!");
  EXPECT_FALSE(shows("Show a solution"));
}

TEST_F(PuzzleJourney, NothingIsSavedBeforeThereIsAPuzzle) {
  enter("Number puzzles");
  type_puzzle("abc+");
  run("key Esc\nchoose Save this puzzle\nexpect There is no puzzle to save!");
  EXPECT_TRUE(std::filesystem::is_empty(directory()));
}

// The sum "a +   b =   c" that a row of the solution list begins with, after its indent.
std::optional<std::string> listed_sum(std::string_view row) {
  // A sum must be indented, so a row that starts at column 0 is passed over, as is a blank one.
  const std::size_t start = row.find_first_not_of(' ');
  if (start == 0 || start == std::string_view::npos) return std::nullopt;
  std::size_t at = start;
  // This and the next two helpers move `at` on only past what they accept, so the chain below
  // reads the row from left to right and stops at the first mismatch.
  const auto digit = [&] {
    if (at == row.size() || row[at] < '1' || row[at] > '9') return false;
    ++at;
    return true;
  };
  const auto text = [&](std::string_view part) {
    if (!row.substr(at).starts_with(part)) return false;
    at += part.size();
    return true;
  };
  const auto blanks = [&] {
    const std::size_t from = at;
    while (at < row.size() && row[at] == ' ') ++at;
    return at > from;
  };
  if (!(digit() && text(" +") && blanks() && digit() && text(" =") && blanks() && digit())) {
    return std::nullopt;
  }
  // Refuses a third number of more than one digit, such as 12.
  if (at < row.size() && row[at] != ' ') return std::nullopt;
  return std::string(row.substr(start, at - start));
}

TEST_F(PuzzleJourney, EveryKeyTurnsThePageOfSolutionsEscapeToo) {
  enter("Number puzzles");
  // a + b = c and d = 0: the 32 ordered pairs of different digits whose sum is a digit.
  type_puzzle("  a+  b  c+++  d-  d  d  a+  b  c");
  run("key Enter");
  std::set<std::string> solutions;
  for (bool last_page = false; !last_page;) {
    // Noted before the rows are read, so that the last page is still collected before the loop
    // ends.
    last_page = shows("NO OTHER SOLUTIONS!");
    std::istringstream rows(screen());
    for (std::string row; std::getline(rows, row);) {
      // The menu may stand beside the last page.
      if (const std::optional<std::string> sum = listed_sum(row)) solutions.insert(*sum);
    }
    // Escape must act like any other key here; if it broke off the list, later sums would be
    // missing from the count.
    if (!last_page) run("expect PRESS ANY KEY\nkey Esc");
  }
  // 36 ordered pairs of digits from 1 to 9 have a sum up to 9; the 4 with equal digits, 1 + 1 to 4
  // + 4, drop out.
  EXPECT_EQ(solutions.size(), 32U);
  EXPECT_TRUE(solutions.contains("1 +   8 =   9"));
  EXPECT_TRUE(solutions.contains("8 +   1 =   9"));
}

}  // namespace
}  // namespace orvalto::puzzles
