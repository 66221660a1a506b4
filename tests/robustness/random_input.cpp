/*
 * Makes up the input for the robustness tests: numbers, rows, formulas, nonsense and damaged
 * copies of files. Every choice is drawn from the one engine of a RandomInput, so a seed fixes the
 * whole sequence, and one more draw anywhere changes all that follows it. answer picks among the
 * kinds of text, and damaged in turn uses answer for some of its changes. Common cases get most of
 * the weight, while rare ones reach for extreme sizes and values.
 */
#include "tests/robustness/random_input.h"

#include <cstdlib>

#include "platform/text.h"

namespace orvalto {
namespace {

// The names that the chapters' formulas are written in.
const std::vector<std::vector<std::string>> NAME_SETS = {
    {"x"},           {"x"},
    {"x"},           {"x", "p"},
    {"x", "p", "q"}, {"t"},
    {"t", "p"},      {"x", "y"},
    {"x", "y"},      {"x", "y", "z"},
    {"x", "u", "v"}, {"x", "y1"},
    {"z", "i"},      {"z1", "z2_", "i"},
    {"i"},           {"y1", "y2", "x"},
    {"p"},           {"z"},
};

unsigned from_environment(const char* name, unsigned otherwise) {
  const char* value = std::getenv(name);
  // Text that does not begin with a number counts as 0, and 0 for ORVALTO_ROUNDS means that no
  // round is run.
  return value != nullptr ? std::atoi(value) : otherwise;
}

}  // namespace

std::string RandomInput::number() {
  // Of all numbers 60% are 1 to 4, 20% lie from -8 to 12, 12% come from the first list and 8% from
  // the extreme one.
  if (percent(60)) return concat(1 + below(4));
  if (percent(50)) return concat(below(21) - 8);
  if (percent(60)) return one_of({"0", "0.5", "-1.5", "0.1", "2,5", "1/3", "pi", "sqrt(2)", "p"});
  return one_of({"00", "-00", "1E36", "-1E36", "1E-36", "1E10", "1E-7", "100", "150", "32767",
                 "99999999999", "1/0", "0.00001", "1.000000001"});
}

std::string RandomInput::row() {
  std::string text = number();
  // Mostly two to four entries, now and then up to 17, more than a row may have room for.
  for (int more = percent(85) ? 1 + below(3) : below(17); more > 0; --more) {
    text += concat(' ', percent(5) ? one_of({"<=", ">=", "=", "i", "q"}) : number());
  }
  return text;
}

std::string RandomInput::formula(const std::vector<std::string>& names, int depth) {
  if (depth == 0) return percent(65) ? names[below(names.size())] : concat(1 + below(5));
  const std::string left = formula(names, depth - 1);
  // Both sides are shallower than depth, so the recursion ends. The right side is drawn even when
  // the case below does not use it.
  const std::string right = formula(names, below(depth));
  switch (below(6)) {
    case 0: {
      const std::string name = percent(70) ? one_of({"sin", "cos", "exp", "ln", "abs", "sqrt"})
                                           : one_of({"tan", "cot", "arcsin", "arctan", "sinh",
                                                     "coth", "sgn", "ent", "arg", "re"});
      return concat(name, '(', left, ')');
    }
    case 1: return concat('(', left, ")^", one_of({"2", "2", "3", "-1", "7", "0.5", "(1/3)"}));
    case 2: return concat(left, "/(", right, ')');
    default: return concat(left, one_of({"+", "-", "*"}), right);
  }
}

std::string RandomInput::formula_in_some_names() {
  // Sets that are listed more than once come up more often: "x" alone has three of the 18 places.
  const auto& names = NAME_SETS[below(NAME_SETS.size())];
  std::string text = formula(names, percent(95) ? below(4) : 8);
  if (percent(25)) text += one_of({"=", "=", "<", ">=", "<="});
  // A formula ends in a name, a digit or a parenthesis, so one of these signs at the end means
  // that a relation was just added and needs its right side.
  if (is_one_of(text.back(), "<=")) text += formula(names, below(2));
  return text;
}

std::string RandomInput::nonsense() {
  std::string text(percent(90) ? 1 + below(8) : 300, ' ');
  for (char& c : text) c = static_cast<char>(' ' + below(95));
  return text;
}

std::string RandomInput::answer() {
  const int kind = below(100);
  if (kind < 45) return number();
  if (kind < 62) return row();
  return kind < 97 ? formula_in_some_names() : nonsense();
}

std::string RandomInput::damaged(std::string bytes) {
  // The end counts as a place too, so that text can be appended. The size is read anew at each
  // call, since bytes changes between calls.
  const auto place = [&] { return below(bytes.size() + 1); };
  switch (below(8)) {
    case 0: return bytes.substr(0, place());
    case 1: {
      const std::size_t from = place();
      // The bytes must not be empty here, as below(0) would divide by zero. At the very end the
      // piece is empty and nothing grows.
      const std::string piece = bytes.substr(from, 1 + below(bytes.size()));
      for (int copies = percent(50) ? 1 + below(20) : 2000; copies > 0; --copies) {
        bytes.insert(from, piece);
      }
      return bytes;
    }
    default: break;
  }
  for (int changes = 1 + below(3); changes > 0; --changes) {
    const std::string stray = percent(25) ? std::string(1, static_cast<char>(below(256)))
                              : percent(60)
                                  ? one_of({"", ";", " ", "0", "1", "9", "-", "(", "\r\n"})
                                  : answer();
    const std::size_t at = place();
    // Past the end, replace takes only what is there, so a change at the last place appends.
    bytes.replace(at, percent(70) ? 1 : below(6), stray);
  }
  return bytes;
}

Rounds rounds_to_run(unsigned in_a_short_run) {
  const unsigned first = from_environment("ORVALTO_FIRST_ROUND", 1);
  // The end is not included: with 2 rounds in a short run and ORVALTO_ROUNDS=5, the seeds are 1 to
  // 10.
  return {first, first + in_a_short_run * from_environment("ORVALTO_ROUNDS", 1)};
}

}  // namespace orvalto
