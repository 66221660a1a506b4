/*
 * Runs problems through evaluation and listing and then reads the text screen back, so the tests
 * see the wording a user would see. Expected pieces are searched for as substrings, often with
 * their line ends, which also pins down that nothing follows them on the line. The screen,
 * PrintFile and the parameter values are shared state, so a listing opens a new page before it
 * writes.
 */
#include "chapters/linalg/algebra/report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chapters/linalg/algebra/listing.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg::algebra {
namespace {

using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;
using enum ProblemKind;

// What `list` writes on an empty screen, without the blanks at the ends of the lines.
template <typename List>
std::string listed(List list) {
  // The page has to be opened before the listing, or text from an earlier call could be read back
  // with it.
  open_page();
  PrintFile.open(PrintTarget::Screen, Paging::No);
  list();
  std::string text;
  for (const auto& row : save_text_screen()) {
    for (const TextCell& cell : row) text += cell.character;
    // The search stops at the previous row's line end, so only this row loses blanks. If the first
    // row is blank, npos + 1 wraps to 0 and the text becomes empty, as it should.
    text.erase(text.find_last_not_of(' ') + 1);
    text += '\n';
  }
  // Conversion comes last, on the whole text, so that expected strings can contain signs such as π
  // and °.
  return to_utf8(text);
}

// The listing gets the typed problem along with its results, both made from the same text.
std::string report(const ProblemText& text) {
  return listed([&] { list_report({text, evaluate_linear_algebra_problem(text)}); });
}

TEST(AlgebraReport, TextbookProblems) {
  // Rows may differ in length. In a matrix the short row is filled with zeros at its end: "1 2"
  // above "2 4 0" is 1 2 0, which gives rank 1 and a kernel of dimension 2. In a system a lone "5"
  // is a right side, so it reads 0 = 5 and raises the augmented rank above that of the
  // coefficients.
  const std::pair<ProblemText, Texts> cases[] = {
      {{System, {"1 1 2", "2 2 4"}},
       {" Rank of the matrix: 1\n Solution:\n x1= 2 -x2\n",
        " Properties of the matrix of coefficients:\n\n Determinant = 0\n"}},
      {{System, {"1 -1 0"}}, {" x1= x2\n"}},
      {{System, {"1 2 3", "5"}}, {" Rank of the augmented matrix: 2\n\n No solution exists!"}},
      {{System, {"5"}}, {" Rank of the matrix: 0\n", " No solution exists!"}},
      {{System, {"0 0 0"}}, {" Solution: arbitrary solution\n\n"}},
      {{System, {"1+i 0 2", "0 2 -2*i"}},
       {" Determinant (of the matrix of coefficients) = 2 +2*i\n", " x1= 1-i\n x2= -i\n"}},
      {{System, {"4 4*i 2-2*i 8"}}, {" x1= 2 -i*x2 +(-1/2+1/2*i)*x3\n"}},
      {{Matrix, {"1 2", "2 4 0"}}, {"linearly dependent.", "(dim kernel= 2):\n x2= -1/2*x1\n"}},
      {{Matrix, {"2 1", "0 3"}},
       {"linearly independent.", " x^2-5*x+6\n", " The matrix is diagonalizable.",
        " Eigenvalue: 3  Multiplicity: 1\n Eigenvector: (1 1)*c1\n",
        " Inverse matrix:\n (1/2 -1/6)\n (0 1/3)\n"}},
      {{Matrix, {"1 -2", "2 1"}},
       {" Eigenvalue: 1+2*i    Multiplicity: 1\n Eigenvector: (i 1)*c1\n"}},
      {{Matrix, {"2 1", "1 2"}}, {"(therefore diagonalizable) and positive definite matrix"}},
      {{Matrix, {"-2 1", "1 -2"}}, {" and negative definite matrix"}},
      {{Matrix, {"1 2", "2 1"}}, {" and indefinite matrix"}},
      {{Matrix, {"1 1 1", "1 1 1", "1 1 1"}},
       {" -x^3+3*x^2\n", " Multiplicity: 2\n Eigenvectors: (", ")*c2\n",
        " Symmetrical (therefore diagonalizable) matrix", " Inverse matrix: does not exist!"}},
      {{Matrix, {"5 0", "0 5"}}, {" Eigenvectors: Characteristic manifold: R2\n"}},
      // Small is not 0.
      {{Matrix, {"1E-6 0", "0 2E-6"}},
       {" Determinant = 2E-12\n", " x^2-3E-6*x+2E-12\n", " Eigenvalue: 1E-6 ",
        "positive definite"}},
      {{Matrix, {"1E6 0", "0 1E-6"}},
       {" Rank of the matrix: 2\n", " Determinant = 1\n", " (1E-6 0)\n (0 1000000)\n"}},
      {{System, {"1E6 0 1", "0 1E-6 1"}}, {" x1= 1E-6\n x2= 1000000\n"}},
      // A typed entry is exact, however small beside the others.
      {{Matrix, {"1 0", "0 1E-11"}}, {" Rank of the matrix: 2\n", " Determinant = 1E-11\n"}},
      {{Matrix, {"1E36 2", "3 4"}}, {" Rank of the matrix: 2\n", " Determinant = 4E36\n"}},
      // Eigenvalues that no shown digit tells apart still have their own vectors.
      {{Matrix, {"1 0", "0 1+1E-20"}}, {" Eigenvector: (1 0)*c1\n", " Eigenvector: (0 1)*c1\n"}},
      {{Matrix, {"1E30 1", "0 2E30"}}, {"eigenvectors was impossible!\n\n Inverse matrix:\n"}},
      {{Matrix, {"1 1/0"}}, {" The allowed number domain was left!"}},
      // Different eigenvalues look different, and an entry of 1E-9 beside 2 is no noise.
      {{Matrix, {"1 1E-9", "1E-9 1"}},
       {" Eigenvalue: 0.999999999  Multiplicity: 1\n", " Eigenvalue: 1.000000001  Multiplicity"}},
      {{Matrix, {"1 0 0 0 0", "0 1.0001 0 0 0", "0 0 1.0002 0 0", "0 0 0 3 0", "0 0 0 0 4"}},
       {" Eigenvalue: 1  ", " Eigenvalue: 1.0001  ", " Eigenvalue: 1.0002  "}},
      {{Matrix, {"2 1E-9", "0 2"}}, {" Multiplicity: 2\n Eigenvector: (1 0)*c1\n"}},
  };
  for (const auto& [problem, expected] : cases) {
    const std::string text = report(problem);
    // Each piece is searched for on its own, so neither the order of the pieces nor the text
    // between them is checked.
    for (const std::string& piece : expected) EXPECT_THAT(text, HasSubstr(piece));
  }
  // A shear, a quarter turn with the eigenvalues i and -i, and a double eigenvalue with a tiny
  // entry beside it. The word must be missing altogether, so even a sentence denying the property
  // would fail.
  for (const Texts& rows : {Texts{"1 1", "0 1"}, Texts{"0 -1", "1 0"}, Texts{"2 1E-9", "0 2"}}) {
    EXPECT_THAT(report({Matrix, rows}), Not(HasSubstr("diagonalizable")));
  }
}

TEST(AlgebraReport, ASingularMatrixWithARoundedParameterHasNoConstantTerm) {
  // With p = 0.1, which binary numbers can't hold exactly, 1000*p stands for 100 and the
  // determinant is 100 * 100 - 200 * 50 = 0. A rounding remainder would be printed as a constant
  // term; the line end after "200*x" excludes that.
  set_parameter_values({0.1L, 0});
  EXPECT_THAT(report({Matrix, {"1000*p 200", "50 100"}}), HasSubstr(" x^2-200*x\n"));
  // The same matrix a thousand times larger: the products are near 1E10, so a remainder would be
  // larger as well.
  EXPECT_THAT(report({Matrix, {"1E6*p 2E5", "5E4 1E5"}}), HasSubstr(" x^2-200000*x\n"));
}

TEST(AlgebraReport, AnglesBetweenRows) {
  // Row 1 is compared with itself, its opposite, the zero row, which has no direction, a row
  // barely turned, with the angle atan(1/1000), and the diagonal.
  const RealMatrix rows{{1, 0}, {-1, 0}, {0, 0}, {1000, 1}, {3, 3}};
  const std::pair<int, std::string> cases[] = {
      {1, "0 (0°)"}, {2, "π (180°)"}, {3, "arbitrary"}, {4, "0.001 (0.0573°)"}, {5, "π/4 (45°)"}};
  for (const auto& [row, angle] : cases) {
    // Rows are counted from 1 here, so `second` = 1 compares the first row with itself.
    EXPECT_THAT(listed([&rows, second = row] { list_vector_values(rows, 1, second); }),
                HasSubstr(" angle between vectors: " + angle + "\n"));
  }
}

}  // namespace
}  // namespace orvalto::linalg::algebra
