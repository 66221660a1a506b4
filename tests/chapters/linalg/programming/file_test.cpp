/*
 * Checks that decode_program and encode_program undo each other, and that what is no program is
 * refused. Exact bytes fix the format first; then come malformed, damaged, overlong and random
 * files. The later tests read a file, save it and read or save it again, since a program that was
 * loaded once must stay loadable after any save.
 */
#include "chapters/linalg/programming/file.h"

#include <gtest/gtest.h>

#include "tests/chapters/linalg/damaged_files.h"
#include "tests/chapters/linalg/file_rows.h"

namespace orvalto::linalg::programming {
namespace {

TEST(ProgramFile, KeepsTheSignFlagsBeyondTheConstraintsOnlyWhenOneIsNeeded) {
  LinearProgram program;
  program.objective = "1 p ";
  program.maximise = false;
  program.constraints = {{"1 2 3 4 ", Relation::AtLeast, "-4"}, {"1/2 ", Relation::Equal, "q"}};
  program.may_be_negative.set(1);
  pad_program_lines(program);
  // After the objective stands 0 for a minimum. Each constraint then ends in two digits: its
  // relation (2 at least, 3 equal) and a sign flag for the variable of the same number. So 21 says
  // that the first variable is not negative, and 30 that the second may be.
  const std::string plain = "1 p 0 0 ;01 2 3 4 -4 ;211/2 0 0 0 q ;30";
  EXPECT_EQ(encode_program(program), plain);
  EXPECT_EQ(decode_program(plain + "\r\n").value().may_be_negative, 0b0010);

  // The fourth variable has no constraint to carry its flag, so two flags follow the last
  // constraint: 1 for the third variable, which has to be written to keep the place, and 0 for the
  // fourth.
  program.may_be_negative.set(3);
  EXPECT_EQ(encode_program(program), plain + "10");
  EXPECT_EQ(decode_program(plain + "10").value().may_be_negative, 0b1010);
}

TEST(ProgramFile, PaddingNeverMakesARowTooLongToLoad) {
  LinearProgram program;
  program.objective = repeated("1 ", MAX_VARIABLES);
  // This coefficient with its blank takes 242 characters and the right side 3, so a line of 255
  // has room for at most five more zeros with their blanks. The loaded row must have its full
  // count of coefficients all the same.
  program.constraints = {{repeated("1+", 120) + "1 ", Relation::AtMost, "241"}};
  pad_program_lines(program);
  const NumericProgram loaded =
      evaluate_linear_program(decode_program(encode_program(program)).value()).value();
  ASSERT_EQ(loaded.constraints[0].coefficients.size(), MAX_VARIABLES);
  EXPECT_EQ(loaded.constraints[0].coefficients[0], 121);
  EXPECT_EQ(loaded.constraints[0].right_side, 241);
}

TEST(ProgramFile, RefusesWhatIsNoProgram) {
  // In order: nothing at all, no direction, a direction other than 0 or 1, a relation beyond 3, no
  // sign flag, a row that breaks off, an empty row, too many constraints, too many variables and
  // too long a line.
  const std::string cases[] = {
      "",
      "1 1 ;",
      "1 1 ;2",
      "1 1 ;11 2 4 ;41",
      "1 1 ;11 2 4 ;1",
      "1 1 ;11 2 4 ;113 1",
      "1 1 ;1;11",
      "1 ;1" + repeated("1 4 ;11", MAX_CONSTRAINTS + 1),
      repeated("1 ", MAX_VARIABLES + 1) + ";11 4 ;11",
      "1 ;1" + repeated("1", 300) + " 4 ;11",
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(decode_program(bytes)) << bytes;
}

TEST(ProgramFile, WhatSurvivesDamageCanBeSolvedAndSavedAgain) {
  for (const std::string& bytes : damaged_copies("1 -2 3 ;11 2 1/3 4 ;113 1 0 6 ;200")) {
    std::optional<LinearProgram> program = decode_program(bytes);
    if (!program) continue;
    solve_linear_program(*program);
    const std::string saved = encode_program(*program);
    // The first save may differ from the damaged bytes; only from then on must saving and reading
    // change nothing.
    EXPECT_EQ(encode_program(decode_program(saved).value()), saved);
  }
}

// A line of 255 characters may go without the blank after its last element, and then has to be
// saved so again: with that blank it would be too long to be read.
TEST(ProgramFile, AFullLineIsSavedAsItWasRead) {
  const std::string full_line = "1" + repeated("+0", 126) + " 2";
  ASSERT_EQ(full_line.size(), 255U);
  // The full line stands once as the objective, with two coefficients, and once as a constraint,
  // with one coefficient and the right side 2.
  for (const std::string& file : {full_line + ";11 1 ;11", "1 1 ;1" + full_line + ";31"}) {
    EXPECT_EQ(encode_program(decode_program(file).value()), file);
  }
}

TEST(ProgramFile, WhatIsReadIsSavedSoThatItReadsAgainAsTheSameProgram) {
  std::mt19937 random(2);
  FileRowMaker maker(random);
  const auto number = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  for (int trial = 0; trial < 400; ++trial) {
    const int variables = number(1, MAX_VARIABLES);
    std::string file = maker.row(number(1, variables)) + ';' + (trial % 2 == 0 ? '1' : '0');
    for (int k = number(1, MAX_CONSTRAINTS); k > 0; --k) {
      // The entry added to the coefficients is the right side. A row may have fewer coefficients
      // than the objective or more, so reading has to bring them to one width.
      file += concat(maker.row(number(1, variables) + 1), ';', number(1, 3), number(0, 1));
    }

    const std::optional<LinearProgram> read = decode_program(file);
    ASSERT_TRUE(read) << file;
    const std::string saved = encode_program(*read);
    const std::optional<LinearProgram> read_again = decode_program(saved);
    ASSERT_TRUE(read_again) << saved;
    EXPECT_EQ(read_again->objective, read->objective);
    EXPECT_EQ(read_again->maximise, read->maximise);
    ASSERT_EQ(read_again->constraint_count(), read->constraint_count());
    for (int k = 0; k < read->constraint_count(); ++k) {
      EXPECT_EQ(read_again->constraints[k].row(), read->constraints[k].row());
      EXPECT_EQ(read_again->constraints[k].relation, read->constraints[k].relation);
    }
    EXPECT_EQ(read_again->may_be_negative, read->may_be_negative);
    EXPECT_EQ(encode_program(*read_again), saved);
  }
}

}  // namespace
}  // namespace orvalto::linalg::programming
