/*
 * Checks how problem files are read and saved: decode yields a problem or refuses the bytes, and
 * encode writes one back. Fixed cases pin down the format, a kind digit followed by rows closed
 * with semicolons. Two loops with seeded generators then feed in altered and generated files, and
 * whatever is accepted must come through encode and decode unchanged.
 */
#include "chapters/linalg/algebra/file.h"

#include <gtest/gtest.h>

#include <random>

#include "chapters/linalg/algebra/evaluation.h"
#include "chapters/linalg/algebra/report.h"
#include "kit/dialogs/print_file.h"
#include "tests/chapters/linalg/file_rows.h"

namespace orvalto::linalg::algebra {
namespace {

TEST(AlgebraFile, OnlyAWholeProblemIsRead) {
  const ProblemText matrix{ProblemKind::Matrix, {"1 2 ", "3 "}};
  // Extra blanks are dropped, rows after an empty one are ignored, and a last row without its
  // semicolon, here "4 5", is left out.
  for (const char* bytes :
       {"21 2 ;3 ;;;;;;;;;", "2 1  2;3;", "21 2 ;3 ;;4 ;;;;;;;", "21 2 ;3 ;4 5"}) {
    EXPECT_EQ(decode(bytes), matrix) << bytes;
  }
  // The rows before the end of a cut file are read.
  EXPECT_EQ(decode("21 2 ;3 4"), (ProblemText{ProblemKind::Matrix, {"1 2 "}}));
  const std::string damaged[] = {
      "",
      "2",
      "41 ;;;;;;;;;;",
      "21 2 3",
      "2;;;;;;;;;;",
      "21 ;;;;;;;;;;;",
      "21 ;;;;;;;;;;x",
      "21\n2 ;",
      "31;1;0;",
      "31;1;;0;0;0;0;0;0;1;",
      "2" + std::string(256, '1') + ";",
  };
  for (const std::string& bytes : damaged) EXPECT_FALSE(decode(bytes)) << bytes;
}

TEST(AlgebraFile, AMutatedFileIsRefusedOrReportedAndSavedAgain) {
  constexpr std::string_view ALPHABET = "0123456789  ;;+-*/^()iIpE.\xff";
  const std::string files[] = {"11+i 2*(p-i) 3 ;4 5/i 6 ;;;;;;;;;",
                               "21 2 3 ;4 5 6 ;7 8 1E9 ;;;;;;;;", "31;2;-1;1;0;0;3;0;1/2;-4;"};
  std::mt19937 random(8);
  int accepted = 0;
  for (int trial = 0; trial < 6000; ++trial) {
    std::string bytes = files[trial % 3];
    for (int change = 0; change < 2; ++change) {
      // Putting one character in place of 0, 1 or 2 inserts, overwrites or shortens, so the file
      // never becomes empty and the modulo by its size stays valid.
      bytes.replace(random() % bytes.size(), random() % 3, 1, ALPHABET[random() % ALPHABET.size()]);
    }
    std::optional<ProblemText> text = decode(bytes);
    if (!text) continue;
    ++accepted;
    // decode leaves a short row short, like "3 " in the first test, so rows are padded before
    // saving and evaluating.
    pad_rows(*text);
    ASSERT_EQ(decode(encode(*text)), text) << bytes;
    PrintFile.open(PrintTarget::Printer);
    list_report({*text, evaluate_linear_algebra_problem(*text)});
  }
  PrintFile.open(PrintTarget::Screen, Paging::No);
  // Without this, a decode that refused nearly everything would pass the loop unchecked.
  EXPECT_GT(accepted, 1000);
}

// A row that needs one more blank than a text can hold is refused at once, so that whatever is read
// is saved so that it reads again.
TEST(AlgebraFile, WhatIsReadIsSavedSoThatItReadsAgainAsTheSameProblem) {
  std::mt19937 random(4);
  FileRowMaker maker(random);
  int read_files = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::string file(1, trial % 2 == 0 ? '1' : '2');
    const int rows = std::uniform_int_distribution(1, 10)(random);
    const int entries = std::uniform_int_distribution(1, 10)(random);
    // Rows past the chosen number are empty but still get their semicolon, so ten are written.
    for (int i = 0; i < 10; ++i) file += (i < rows ? maker.row(entries) : "") + ';';
    std::optional<ProblemText> text = decode(file);
    if (!text) continue;
    ++read_files;
    pad_rows(*text);
    const std::string saved = encode(*text);
    EXPECT_EQ(decode(saved), text) << file;
    EXPECT_EQ(encode(decode(saved).value_or(ProblemText{})), saved);
  }
  EXPECT_GT(read_files, 20);
}

}  // namespace
}  // namespace orvalto::linalg::algebra
