/*
 * Checks that problems survive being written to and read from their file format, and that a
 * refused file leaves the given problem as it was. Known byte strings fix the format; from them
 * the tests make files that are cut, changed in one byte or filled up to the length limit. What is
 * accepted must be solvable and must encode to something that reads again.
 */
#include "deq/problem_file.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/text.h"
#include "tests/deq/typed_problem.h"

namespace orvalto::deq {
namespace {

// After the letter and the digits for kind and size, each text is followed by its compiled form,
// which ends with a comma. In linear problems the coefficients come first as texts, then all
// compiled. An equation of higher order is stored as a system, so order 3 begins with Z and U.
const std::vector<std::pair<OdeState, std::string>> FILES{
    {typed_equation("Y2-X*y1+sin(y)", {"", "", "", "", ""}),
     "d23Z;Z,;U;U,;U-X*Z+SIN(Y);U-X*Z+a(Y),;"},
    {typed_system({"p*z", "-y"}, {"", ""}), "d42p*z;P*Z,;-y;-Y,;"},
    {typed_linear(ProblemType::LinearEquation, {{"4", "q", "exp(x)"}}),
     "d124;q;4,;Q,;exp(x);m(X),;"},
    {typed_linear(ProblemType::LinearSystem, {{"1", "2", "x"}, {"3", "4", "0"}}),
     "d021;2;1,;2,;x;X,;3;4;3,;4,;0;0,;"},
};

TEST(OdeFile, HoldsEachTextAndItsCompiledForm) {
  for (const auto& [state, bytes] : FILES) {
    EXPECT_EQ(encode_problem(state.problem), bytes);
    OdeProblem loaded;
    ASSERT_TRUE(decode_problem(bytes, loaded));
    EXPECT_EQ(encode_problem(loaded), bytes);
  }
}

TEST(OdeFile, OnlyTheSourceTextsCount) {
  OdeProblem problem;
  // The first compiled form is missing and the second is nonsense; both are made anew from the
  // texts when saving.
  ASSERT_TRUE(decode_problem("d32Z;;-Y*Z;((((;", problem));
  EXPECT_EQ(problem.edit_text, "-Y*Y1");
  EXPECT_EQ(encode_problem(problem), "d32Z;Z,;-Y*Z;-Y*Z,;");

  // One equation has three coefficients, three empty compiled forms, a right side and its empty
  // form. The header says 5, but the order read is 3.
  const std::string equation = "1;2;3;;;;0;;";
  ASSERT_TRUE(decode_problem("d05" + equation + equation + equation, problem));
  EXPECT_EQ(problem.order, 3);
}

TEST(OdeFile, AWrongFileChangesNothing) {
  Texts wrong{"x21Y;Y,;",
              "d51Y;Y,;",
              "d20",
              "d26Y;Y,;",
              "d31Y;Y,;",
              "d21Z;Z,;",
              "d21Y;Y,;X;X,;",
              "d21Y;Y,;X",
              "d21Y+;Y,;",
              "d21;;",
              "d21" + std::string(300, '1') + ";1,;"};
  for (const auto& [state, bytes] : FILES) {
    // Even without only its last semicolon a file is incomplete, so every shorter beginning must
    // be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      wrong.push_back(bytes.substr(0, length));
    }
  }
  const auto& [before, bytes_before] = FILES.front();
  for (const std::string& bytes : wrong) {
    // A fresh copy each time, so that a change made by one refused file cannot hide behind
    // another.
    OdeProblem problem = before.problem;
    EXPECT_FALSE(decode_problem(bytes, problem)) << bytes;
    EXPECT_EQ(encode_problem(problem), bytes_before);
  }
}

TEST(OdeFile, WhateverIsAcceptedCanBeSolvedAndSavedAgain) {
  std::mt19937 random(3);
  for (int i = 0; i < 20'000; ++i) {
    std::string bytes = FILES[i % FILES.size()].second;
    bytes[random() % bytes.size()] = static_cast<char>(random());
    // Seven values serve the interval and up to five starting values, the most that order 5 needs.
    OdeState state = with_values({}, {"0", "1", "1", "1", "1", "1", "1"});
    state.values.yend = "2";
    if (!decode_problem(bytes, state.problem)) continue;
    EXPECT_TRUE(decode_problem(encode_problem(state.problem), state.problem)) << bytes;
    if (state.problem.is_exact()) {
      compute_general_solution(state);
    } else {
      EXPECT_TRUE(prepare_numerical_run(state)) << bytes;
    }
  }
}

// Texts near the length limit, whose derivative names or compiled forms may be longer than they
// are: the file is refused or saved so that it reads again.
TEST(OdeFile, WhatIsReadIsSavedSoThatItReadsAgain) {
  const Texts numbers{"2", "0.5", "1E-3", "p", "q", "sin(2)", "7", "p*q"};
  Texts terms = numbers;
  terms.insert(terms.end(), {"X", "Y", "Z", "Y^2", "X*Y", "sin(X)", "x^-1"});
  std::mt19937 random(5);
  int read_files = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    // An equation of first order, a system of two, and a linear equation of first order.
    const int kind = trial % 3;
    // Coefficients must be free of x and y, so linear files are built from numbers and parameters
    // only.
    const Texts& pieces = kind == 2 ? numbers : terms;
    std::string text = pieces[random() % pieces.size()];
    for (;;) {
      const std::string term =
          concat(random() % 2 == 0 ? "+" : "-", pieces[random() % pieces.size()]);
      if (text.size() + term.size() > MAX_TEXT_LENGTH) break;
      text += term;
    }
    // The compiled form is left empty, as reading does not depend on it.
    const std::string field = text + ";;";
    const std::string bytes =
        kind == 0 ? "d21" + field : (kind == 1 ? "d42" : "d11") + field + field;
    OdeProblem problem;
    if (!decode_problem(bytes, problem)) continue;
    ++read_files;
    const std::string saved = encode_problem(problem);
    OdeProblem again;
    ASSERT_TRUE(decode_problem(saved, again)) << bytes;
    EXPECT_EQ(encode_problem(again), saved);
  }
  // Refused files are skipped above, so this makes sure that enough of the 3000 were really
  // tested.
  EXPECT_GT(read_files, 500);
}

}  // namespace
}  // namespace orvalto::deq
