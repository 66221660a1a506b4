/*
 * Plays whole sessions of the linear programming menu through simulated keys and checks what is
 * shown, printed and saved. The fixture adds short steps for entering constraints and for loading
 * a file; the tests join them into journeys. Each step starts from the screen the last one left,
 * so the order of the calls matters throughout.
 */
#include "tests/chapters/linalg/damaged_files.h"
#include "tests/chapters/linalg/result_menu_journey.h"

namespace orvalto {
namespace {

class ProgrammingJourney : public ResultMenuJourney {
 protected:
  ProgrammingJourney() : ResultMenuJourney("Linear programming") {}

  // The short menus open on their first item, or on the present one.
  void go_right(int steps) {
    while (steps-- > 0) user.run("key Right");
    user.run("key Enter");
  }
  // The relation is the number of steps to the right in its menu, so 0 is <= and 1 is >=, one less
  // than the digit in a file.
  void constraint(const std::string& coefficients, int relation, const std::string& right_side) {
    user.answer({coefficients});
    go_right(relation);
    user.answer({right_side});
  }
  void erase(int characters) {
    while (characters-- > 0) user.run("key Backspace");
  }
  // The last key goes on to the solution. Tests that change the problem first, or expect the file
  // to be refused, call load themselves.
  void load_and_solve(std::string_view bytes) {
    load("Load problem", "a.lop", bytes);
    user.run("key Enter");
  }
};

TEST_F(ProgrammingJourney, TypesSolvesPrintsAndSaves) {
  choose("New problem", {"1 1"});
  choose("Max");
  constraint("1 2", 0, "4");
  constraint("3 1", 0, "6");
  expect({"OF ==> Max", "1 2 <= 4", "3.LC:"});
  // An empty third constraint ends the list, and the next empty answer leaves every variable
  // nonnegative.
  user.run("key Enter");
  EXPECT_FALSE(user.shows("3.LC:"));
  user.run("expect Which variables may be negative?\nkey Enter");
  read({"Maximum of OF: 2.8", "Do you want graphical representation (y/n)?"});

  const std::string result =
      "\n Maximum of OF: 2.8\n\n Optimal values of the variables:\n\n x2 = 1.2\n x1 = 1.6\n\n"
      " All other variables are equal to 0.\n\n Number of cycles: 2\n\n";
  EXPECT_EQ(printed_by("Print result"), result);
  EXPECT_EQ(
      printed_by("Print problem"),
      result + "\n Problem:\n OF=x1+x2 ==> Max\n\n x1+2*x2 <= 4\n 3*x1+x2 <= 6\n\n x1, x2 >=0\n\n");
  EXPECT_EQ(saved_as("a.lop"), "1 1 ;11 2 4 ;113 1 6 ;11");

  choose("New problem");
  // An empty objective starts no new problem, so the old result can still be shown.
  choose("New problem", {""});
  choose("Show result");
  read({"Maximum of OF: 2.8"});
  choose("Quit");
  expect({"Number puzzles"});
}

TEST_F(ProgrammingJourney, AFreeVariableOfTheObjectiveAloneSurvivesSaving) {
  choose("New problem", {"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"});
  expect({"Too much elements in the line!"});
  // The 16 ones with their blanks are 31 characters; taking off 26 leaves "1 1 1".
  erase(26);
  user.run("key Enter\nchoose Min");
  constraint("1", 1, "2");
  // The empty answer ends the constraints. Of the variables that may be negative, x is no number
  // and 9 is not in the problem, so only 3 counts.
  user.answer({"", "x", "9", "3", ""});
  read({"The minimum of OF is  - infinity!"});
  const std::string bytes = saved_as("free.lop");
  // x3 is in no constraint with a coefficient other than 0, and its flag is the last 0, behind
  // that of x2.
  EXPECT_EQ(bytes, "1 1 1 ;01 0 0 2 ;2110");

  choose("New problem");
  load("Load problem", "a.lop", bytes);
  user.run("expect OF=x1+x2+x3 ==> Min\nexpect x1, x2 >=0\nchoose LC");
  user.answer({"2"});
  constraint("0 0 1", 1, "-5");
  user.run("key Enter");
  // With x1 >= 2, x2 >= 0 and the new x3 >= -5 the minimum is 2 + 0 - 5 = -3.
  read({"Minimum of OF: -3", "x3 = -5", "PRESS ANY KEY"});
}

TEST_F(ProgrammingJourney, CorrectsEveryKindOfLine) {
  load_and_solve("1 1 ;11 1 2 ;211 1 1 ;11");
  read({"The problem has no feasible solution!"});

  choose("Modify problem");
  choose("LC", {"1"});
  // Emptying its coefficients deletes the constraint x1 + x2 >= 2, which contradicted x1 + x2 <=
  // 1.
  erase(3);
  user.run("key Enter");
  choose("LC", {"2", ""});  // a new line that stays empty deletes nothing
  choose("OF", {"+p"});
  expect({"ZF ==>"});
  choose("Max");
  choose("QUIT");
  user.run("expect Parameter: p=");
  user.answer({"2"});
  // The typed +p went behind the old text and made the second coefficient 1+p, so p = 2 gives 3 at
  // x2 = 1.
  read({"Maximum of OF: 3"});

  choose("Modify problem");
  expect({"OF=x1+(1+p)*x2 ==> Max", "x1+x2 <= 1", "p=2"});
  // This lets x1 be negative: with x2 = 1 - x1 the objective is 3 - 2*x1, which grows without end
  // as x1 falls.
  choose("NNC", {"1", ""});
  choose("OF");
  erase(5);
  user.run("key Enter");  // an erased objective ends the corrections and stays
  read({"The maximum of OF is infinity!"});
  EXPECT_EQ(saved_as("b.lop"), "1 1+p ;11 1 1 ;10");
}

TEST_F(ProgrammingJourney, ParametersChangeInTheMenuAndUnderThePicture) {
  load_and_solve("1 1 ;11 2 4/p ;113 1 q ;11");
  // p = 0 makes the right side 4/p undefined.
  user.answer({"0", "6"});
  read({"The allowed number domain was left!"});
  // The answers are expressions in the present values: p+1 turns 0 into 1, and q stays 6.
  choose("Change parameter", {"p+1", "q"});
  expect({"Maximum of OF: 2.8"});
  user.run(R"(
    type y
    expect OF=x1+x2 ==> Max
    expect x1+2*x2 <= 4/p
    expect p=1.0000
    expect b p and q
    type p0
    key Enter
    expect The allowed number domain was left!
    type b2
    key Enter
    type 1
    key Enter
    expect p=1.0000
    expect q=1.0000
    type s
    expect -2.4
  )");
  EXPECT_FALSE(user.shows("s scale 1:1"));
  EXPECT_FALSE(user.shows("p=1.0000"));
  user.run("type +g\nkey Del Left PgUp\nexpect s scale 1:1\nkey Esc Esc");
  choose("Show result");
  // The values set under the picture hold in the menu too: q = 1 turns the second constraint into
  // 3*x1 + x2 <= 1, so the best is x2 = 1.
  read({"Maximum of OF: 1", "x2 = 1"});
}

TEST_F(ProgrammingJourney, TheLegendCutsNoEntryOff) {
  load_and_solve("3000 5000 ;1100 200 17000 ;11150 150 22500 ;11125 300 18000 ;11");
  user.run("type y\nexpect 125*x1+300*x2 <= 18000");
}

TEST_F(ProgrammingJourney, AFullLineIsSavedOverItsFileSoThatItLoadsAgain) {
  // The right side of a line of 255 characters needs no blank behind it.
  const std::string file = "1 ;11" + repeated("+0", 126) + " 2;11";
  load_and_solve(file);
  // The second pass starts from the file that the first one saved, and the last check loads what
  // the second saved.
  for (int pass = 0; pass < 2; ++pass) {
    read({"Maximum of OF: 2"});
    EXPECT_EQ(saved_over("a.lop"), file);
    choose("New problem");
    choose("Load problem");
    user.pick_file("a.lop");
    user.run("key Enter");
  }
  read({"Maximum of OF: 2"});
}

TEST_F(ProgrammingJourney, AWrongFileLeadsBackToTheMenu) {
  // The file breaks off where the relation of its constraint should stand.
  load("Load problem", "a.lop", "1 1 ;11 2 4 ;");
  read({"Wrong file!"});
  choose("Previous menu");
  expect({"Number puzzles"});
}

}  // namespace
}  // namespace orvalto
