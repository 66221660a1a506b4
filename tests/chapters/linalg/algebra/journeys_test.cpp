/*
 * Plays whole sessions in the linear algebra menus with typed answers and keys, then checks the
 * screens, the printed text and the saved files. A test picks a kind of problem, answers its
 * questions, and pages through the report until a menu appears, from where it can print, save,
 * modify or start anew. The steps of a test build on each other, because the program keeps its
 * problem, parameters and menu position between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "tests/chapters/linalg/result_menu_journey.h"

namespace orvalto {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view SYSTEM = "Equation system";
constexpr std::string_view MATRIX = "Matrix algebra / vectors";
constexpr std::string_view QUADRIC = "Principal-axis transformation";
// Also serves as a marker: a screen with this text is taken by read_on and read_to_result_menu for
// the matrix menu.
constexpr std::string_view PRODUCT = "Multiplication with an other matrix";

class AlgebraJourney : public ResultMenuJourney {
 protected:
  AlgebraJourney() : ResultMenuJourney("Linear algebra") {}

  // Turns the pages and says no to every question, up to the next menu. Returns all that was seen.
  std::string read_on() {
    std::string seen;
    // The limit of 30 screens turns a report that never reaches a menu into a test failure instead
    // of an endless loop.
    for (int page = 0; page < 30; ++page) {
      const std::string screen = user.screen();
      if (contains(screen, "Show result")) return seen;
      const bool at_menu = contains(screen, PRODUCT);
      if (at_menu || contains(screen, "PRESS ANY KEY") || contains(screen, "pictures"))
        seen += screen;
      // The menu screen is added to the text before returning, because read_to_result_menu looks
      // for PRODUCT there to know whether it must quit this menu first.
      if (at_menu) return seen;
      user.run("type n");
    }
    ADD_FAILURE() << "the report does not end";
    return seen;
  }
  std::string read_to_result_menu() {
    const std::string seen = read_on();
    if (contains(seen, PRODUCT)) choose("Quit");
    return seen;
  }

  std::string print(std::string_view item) {
    // Printed text accumulates over the session, so its length is taken before printing and only
    // what came after is returned.
    const std::size_t before = user.printed().size();
    return printed_by(item).substr(before);
  }

  void load_saved(std::string_view name) {
    choose("Load problem");
    user.pick_file(name);
  }
};

TEST_F(AlgebraJourney, TheWholeReportOfAThreeByThreeMatrix) {
  choose(MATRIX, {"2 0 0", "0 3 4", "0 4 -3", ""});
  user.run("expect Rank of the matrix: 3\ntype y");
  // The missing third component counts as 0: the rows give 2*1, 3*1/2 and 4*1/2, hence (2 3/2 2).
  user.answer({"1 1/2"});
  user.run("expect Image vector: (2 3/2 2)\ntype y");
  user.answer({"1 p 1"});
  expect({"Syntax error: Wrong variable!"});
  const std::string report = read_on();
  for (const char* piece :
       {"Determinant = volume of the parallelepiped = -50", "-x^3+2*x^2+25*x-50", "Eigenvalue: -5 ",
        "Eigenvector: (0 -1/2 1)*c1", "and indefinite matrix", " (0 0.16 -0.12)"}) {
    EXPECT_THAT(report, HasSubstr(piece));
  }
  user.run("choose Quit\nchoose Show result\ntype n");
  while (!user.shows("vectorial values") && !HasFailure()) user.run("expect PRESS ANY\nkey Space");
  user.run("type y");
  // There is no vector 4, so that answer is refused and asked again. Vectors 1 and 2 are (2 0 0)
  // and (0 3 4), with lengths 2 and 5 and a right angle between them, so the vector product has
  // length 2*5 = 10.
  user.answer({"4", "1", "2"});
  expect({"Invalid value!", "length of vector 2: 5", "angle between vectors: π/2 (90°)",
          "scalar product= 0", "vector product= (0 -8 6)", "length of vector product: 10"});
  user.run("type n\nchoose Quit\nchoose Quit\nexpect Number puzzles");
}

TEST_F(AlgebraJourney, NothingOfATenByTenReportScrollsAwayUnseen) {
  Texts rows(10);
  // The formula gives fixed whole entries from -9 to 9, so the long report is the same in every
  // run.
  for (int k = 0; k < 100; ++k) rows[k / 10] += concat((k * k * k + k / 7) % 19 - 9, ' ');
  choose(MATRIX, rows);
  const auto without_layout = [](std::string text) {
    // The prompt has to go before the blanks do, since it contains blanks itself and would no
    // longer be found. 13 is its length.
    for (std::size_t at; (at = text.find("PRESS ANY KEY")) != std::string::npos;)
      text.erase(at, 13);
    std::erase_if(text, [](char c) { return c <= ' '; });
    return text;
  };
  const std::string seen = read_to_result_menu();
  const std::string printed = print("Print result");
  EXPECT_THAT(printed, HasSubstr("Inverse matrix:\n"));
  EXPECT_THAT(printed, Not(HasSubstr("(y/n)")));
  EXPECT_GT(std::ranges::count(printed, '\n'), 60);
  // The printed report must appear as one unbroken run in the joined screens, so a line lost
  // between two pages breaks the match.
  EXPECT_THAT(without_layout(seen), HasSubstr(without_layout(printed)));
}

TEST_F(AlgebraJourney, OtherFreeVariables) {
  choose(SYSTEM, {"1 1 0 2", "2 2 0 4", "0 0 1 5", ""});
  user.run("expect x1= 2 -x2\ntype y");
  // The rank is 2 with three unknowns, so just one variable can be free and the pair "1 2" is
  // impossible. x3 is fixed at 5 and cannot be free either, which leaves x1 as the other choice.
  user.answer({"1 2", "3"});
  user.run("expect That is impossible!\nexpect With these parameters no solution exists!\ntype y");
  user.answer({"1"});
  expect({"x2= 2 -x1"});
  read_on();
  EXPECT_THAT(print("Print result"), HasSubstr(" x2= 2 -x1\n x3= 5\n"));
  EXPECT_THAT(print("Print problem"), HasSubstr(" +x1+x2 =2\n +2*x1+2*x2 =4\n +x3 =5\n"));
}

TEST_F(AlgebraJourney, LinesAreCorrectedAndParametersChanged) {
  choose(SYSTEM, {"1 1/p 3", "7 7 7", "", "0"});
  expect({"x1+1/p*x2 =3", "The allowed number domain was left!", "which line (1..3)?"});
  user.answer({""});
  choose("Change parameter");
  expect({"Actual:    p= 0"});
  // The new value may use the old one: p is 0, so p+1 gives 1. The lines then read x1+x2 = 3 and
  // 7*x1+7*x2 = 7, which contradict each other.
  user.answer({"p+1"});
  expect({"p=1", "No solution exists!"});
  read_on();

  // A line is added, the second one deleted, and an empty new one changes nothing.
  choose("Modify problem", {"3", "1 -1 q", "2"});
  // Six Backspaces empty the line, since "7 7 7" is held with a blank after its last entry. What
  // remains is x1+x2 = 3 and x1-x2 = 1, hence x1 = 2 and x2 = 1.
  user.run("key Backspace Backspace Backspace Backspace Backspace Backspace Enter");
  user.answer({"3", "", ""});
  expect({"Parameter: q="});
  user.answer({"1"});
  expect({"x1-x2 =q", "p=1", "q=1", "x1= 2", "x2= 1"});
}

TEST_F(AlgebraJourney, TheLimitsOfRowsAndSystems) {
  choose(SYSTEM, {"1 2 3 4 5 6 i"});
  // The refused row stays in the field, so Backspace takes off only its last character and typing
  // goes on from there.
  user.run("expect Too much elements in the row!\nkey Backspace\ntype t\nkey Enter");
  user.run("expect Syntax error: Wrong variable!\nkey Backspace");
  user.answer({"sin(1)", "i 1", ""});
  user.run("expect Too many vertical rows!\nkey Space\nchoose Show result");
  user.run("expect The allowed number domain was left!\nkey Space\nchoose New problem");
  // The x^2 coefficient 1E-6 is not zero, yet beside the 1 it is too small to make a quadric.
  choose(QUADRIC, {"1E-6", "", "", "", "", "", "1", "", "", ""});
  expect({"There is no quadric!"});
}

// Typed entries are exact: a near-defective matrix keeps its three eigenvalues apart (sympy:
// 0.9994151 and 1.0002924 +- 0.0005064i), and a nearly singular one has its true inverse
// (-476190476.2857143 first).
TEST_F(AlgebraJourney, NearlyDefectiveAndNearlySingularMatricesAsTyped) {
  // Without the 1E-10 the matrix has the triple eigenvalue 1. The change adds about 2E-10 to
  // (x-1)^3, and the cube root of that, about 0.00058, is how far the roots move: 1-0.00058 =
  // 0.99942.
  choose(MATRIX, {"2 0 -1", "5 3 -3", "4-1E-10 1 -2", ""});
  std::string report = read_to_result_menu();
  for (const char* piece :
       {"Eigenvalue: 0.99942  Multiplicity: 1", "Eigenvalue: 1.00029+0.00051*i    Multiplicity: 1",
        "Eigenvalue: 1.00029-0.00051*i    Multiplicity: 1"}) {
    EXPECT_THAT(report, HasSubstr(piece));
  }
  choose("New problem");
  // If 1E-12 were rounded to zero, this would be twice the unit matrix, with two independent
  // eigenvectors. Kept, it leaves only (1 0).
  choose(MATRIX, {"2 1E-12", "0 2", ""});
  report = read_to_result_menu();
  EXPECT_THAT(report, HasSubstr("Multiplicity: 2"));
  EXPECT_THAT(report, HasSubstr("Eigenvector: (1 0)*c1"));
  EXPECT_THAT(report, Not(HasSubstr("diagonalizable")));

  choose("New problem");
  // With 0 as the last entry the determinant is 0. The cofactor of that entry is 9*6+9*1 = 63, so
  // -1E-9 gives -6.3E-8 and the rank stays 3.
  choose(MATRIX, {"-9 1 -6", "-9 -6 6", "-18 -5 0-1E-9", ""});
  report = read_to_result_menu();
  EXPECT_THAT(report, HasSubstr("Rank of the matrix: 3"));
  EXPECT_THAT(report, HasSubstr("Determinant = volume of the parallelepiped = -6.3E-8"));
  EXPECT_THAT(report, HasSubstr("(-476190476.28571 -476190476.20635 476190476.19048)"));
}

TEST_F(AlgebraJourney, ProductsAndPowers) {
  choose(MATRIX, {"1 1 0", "0 1 1", "0 0 2", ""});
  read_on();
  // The entered matrix is the right factor, filled up with zeros to the rows (1 p), (2 0) and (0
  // 0). With p = 5 the first row of the product is (1+2 5+0) = (3 5).
  choose(PRODUCT, {"1 p", "2", "", "5"});
  expect({"Multiplied matrix:", "(2 0)", "(3 5)", "p=5"});
  // The exponent 11 is not taken, 10 is. The entry 1023 is the sum of the powers of 2 from 1 to
  // 512.
  choose("Powers of the matrix", {"11", "10"});
  expect({"Power exponent: 10", "(1 10 1013)", "(0 1 1023)", "(0 0 1024)"});
  choose(PRODUCT, {"1/0", ""});
  user.run("expect Error!\nkey Space");
  choose(PRODUCT, {"t"});
  user.run("expect Wrong variable!\nkey Space\nexpect Show result");
  // p belonged to the multiplied matrix only, so after the refused factor no parameter is left to
  // change.
  EXPECT_FALSE(user.shows("Change parameter"));
  EXPECT_THAT(print("Print result"), HasSubstr("Rank of the matrix: 3"));

  choose("New problem");
  choose(MATRIX, {"1 2 3", "4 5 6", ""});
  // A matrix of two rows and three columns has no powers, so the menu must not offer them.
  EXPECT_THAT(read_on(), Not(HasSubstr("Powers")));
  choose(PRODUCT, {"1 0", "0 1", "1 1"});
  expect({"(4 5)", "(10 11)"});
}

TEST_F(AlgebraJourney, AllThreeKindsAreSavedAndLoaded) {
  struct Case {
    std::string_view kind;
    Texts answers;
    std::string name;
    std::string bytes;
    std::string result;
  };
  const Case cases[] = {
      {SYSTEM, {"2*(1+i*3) 20", ""}, "s.alg", "12*(1+i*3) 20 ;;;;;;;;;;", "x1= 1-3*i"},
      {MATRIX, {"1  2 3", "4", ""}, "m.alg", "21 2 3 ;4 0 0 ;;;;;;;;;", "(dim kernel= 1)"},
      {QUADRIC,
       {"1", "4", "", "", "", "", "", "", "", "-4"},
       "q.alg",
       "31;4;0;0;0;0;0;0;0;-4;",
       "Classification: ellipse"},
  };
  for (const Case& problem : cases) {
    choose(problem.kind, problem.answers);
    read_to_result_menu();
    choose("Save problem");
    user.save_as(problem.name);
    EXPECT_EQ(user.read_file(problem.name), problem.bytes);
    choose("New problem");
  }
  // Loading starts only after all three are saved, so each file is read after a problem of another
  // kind.
  for (const Case& problem : cases) {
    load_saved(problem.name);
    EXPECT_THAT(read_to_result_menu(), HasSubstr(problem.result));
    choose("New problem");
  }
}

TEST_F(AlgebraJourney, NoProblemIsMixedWithAnotherOrLostByBreakingOff) {
  choose(SYSTEM, {"1 0 3", "0 1 4", ""});
  read_on();
  const std::string before = print("Print result");

  choose("New problem");
  // The text after the last semicolon makes the file invalid. This and the two entries broken off
  // below must leave the first system as the current problem.
  load("Load problem", "long.alg", "19 9 9 ;;;;;;;;;;9 9");
  user.run("expect Wrong file format!\nkey Space\nchoose Previous menu\nchoose New problem");
  choose(MATRIX, {""});
  choose("New problem");
  choose(QUADRIC, {"p"});
  user.run("key Esc");
  EXPECT_EQ(print("Print result"), before);

  choose("New problem");
  load("Load problem", "short.alg", "1p 6 ;");
  // The file holds p but no value for it, so loading asks. With p = 2 the system is 2*x1 = 6.
  user.answer({"2"});
  expect({"Rank of the matrix: 1", "x1= 3", "Determinant = 2"});

  // A file cut off within a row keeps the rows before the cut.
  read_to_result_menu();
  choose("New problem");
  load("Load problem", "cut.alg", "21 2 ;3 4");
  expect({"(1 2)", "Rank of the matrix: 1"});
}

TEST_F(AlgebraJourney, AQuadricIsModifiedAndPrinted) {
  choose(QUADRIC, {"1", "1", "p", "", "", "", "", "", "", "-1", "-1"});
  expect({"x^2+y^2+p*z^2-1 =0", "Eigenvalues:  -1  1  1", "hyperboloid of one sheet"});
  user.run("type y");
  // An empty answer keeps the old coefficient, and "+2" is appended to the constant, making -1+2 =
  // 1. With p = -1 the sign change turns one sheet into two.
  choose("Modify problem", {"", "", "", "", "", "", "", "", "", "+2", "-1"});
  user.run("expect hyperboloid of two sheets\ntype n");
  user.run("choose Print result\ntype n\nexpect not ready!\nkey Space\nexpect Show result");
  const std::string printed = print("Print problem");
  EXPECT_THAT(printed, HasSubstr(" x^2+y^2+p*z^2+(-1+2) =0\n\n p=-1\n"));
  EXPECT_THAT(printed, HasSubstr(" x^2-y^2-z^2-1 =0\n"));
}

}  // namespace
}  // namespace orvalto
