// A problem as it was typed: formulas in p and q, not yet numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalto::linalg::algebra {

// Rows and columns of a matrix, equations and unknowns of a system.
inline constexpr int MAX_SIZE = 10;
inline constexpr int MAX_COMPLEX_SIZE = 5;
// a1 to a9 and b.
inline constexpr int QUADRIC_COEFFICIENTS = 10;

enum class ProblemKind : std::uint8_t { System = 1, Matrix, Quadric };

struct ProblemText {
  ProblemKind kind = ProblemKind::Matrix;
  // Rows of entries, in a system with the right side last; of a quadric one coefficient each.
  // None is empty.
  std::vector<std::string> rows;

  bool is_system() const { return kind == ProblemKind::System; }
  int row_count() const { return static_cast<int>(rows.size()); }
  bool operator==(const ProblemText&) const = default;
};

// Whether it is a system with the imaginary unit in it.
bool is_complex(const ProblemText& text);

// Of a system or matrix, by its longest row. The right side is no column.
int column_count(const ProblemText& text);

// The rows of a system or matrix, each filled up with zeros to the length of the longest.
std::vector<std::string> padded_rows(const ProblemText& text);

// Makes these the rows, except where a row would grow too long to be edited and saved.
void pad_rows(ProblemText& text);

}  // namespace orvalto::linalg::algebra
