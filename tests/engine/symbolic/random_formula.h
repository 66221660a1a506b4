// Random formulas as trees, so that a test knows their meaning without the compiler's help.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace orvalto::symbolic_test {

struct Node {
  enum class Kind {
    Number,      // text
    Letter,      // text: x, p, q or the sign of pi
    Operation,   // text: + - * /
    Negation,    //
    WholePower,  // numerator
    OddRoot,     // numerator / denominator
    RealPower,   // the second operand is the exponent
    Call,        // text: the function's name
    Comparison,  // text: the comparison's sign
  };

  Kind kind;
  std::string text;
  std::vector<Node> operands;
  int numerator = 0;
  int denominator = 1;
};

// As a user would type it, with only the brackets it needs.
std::string typed_text(const Node& node);

// The formulas repeat their own parts and hold near misses of the identities, which pure chance
// would hardly ever produce.
class FormulaMaker {
 public:
  explicit FormulaMaker(std::mt19937& random) : random_(random) {}

  Node formula();

 private:
  int below(int limit);
  template <typename List>
  auto one_of(const List& list) {
    return list[below(static_cast<int>(std::size(list)))];
  }

  Node leaf();
  Node part(int size);
  Node new_part(int size);
  Node power(int size);
  Node related_pair(int size);

  std::mt19937& random_;
  std::vector<Node> parts_;
};

}  // namespace orvalto::symbolic_test
