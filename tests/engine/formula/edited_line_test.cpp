/*
 * Presses keys into an edited line and compares the text, and in places the cursor, with what
 * should stand there. Most tables go through typed, which finishes the line first, or through
 * edited, which leaves it unfinished and shows the cursor as a bar. Random formulas and random
 * keys then check that complete input is not altered and that the limits hold after each key.
 */
#include "engine/formula/edited_line.h"

#include <gtest/gtest.h>

#include <map>

#include "kit/screen/keys.h"
#include "platform/text.h"
#include "tests/engine/formula/random_formula.h"

namespace orvalto {
namespace {

// Up and Down move the cursor by this many characters.
constexpr std::size_t ROW = 80;

// The line starts with the offered text, and each key then acts on what the earlier ones left.
EditedLine after_keys(std::string_view keys, Dialect dialect, const std::string& offered = "") {
  EditedLine line(offered, dialect, ROW);
  for (const char key : keys) line.press(key);
  return line;
}

// The finished text in UTF-8.
std::string typed(std::string_view keys, Dialect dialect = Dialect::Real) {
  EditedLine line = after_keys(keys, dialect);
  // Some completions are made only when the input ends, so the text is read after this.
  line.finish();
  return to_utf8(line.text());
}

// Both texts show their cursor as "|".
std::string edited(std::string text, std::string_view keys) {
  const std::size_t cursor = text.find('|');
  text.erase(cursor, 1);
  // The cursor starts behind the offered text, so it is first walked back to the bar: "2|*x" needs
  // two steps to the left.
  const EditedLine line =
      after_keys(concat(std::string(text.size() - cursor, Key::Left), keys), Dialect::Real, text);
  return std::string(line.text()).insert(line.cursor(), "|");
}

TEST(EditedLine, CompletesWhatIsTyped) {
  // Neighbouring operands get a "*", also where a name follows a letter, as in tsin(t). Of two
  // operators in a row one is dropped, but a sign may follow "*". The literal with \x96 is split
  // because the escape would otherwise take the 2 as a further hex digit.
  const std::map<std::string, std::string> both{
      {"2x", "2*x"},
      {"x2", "x*2"},
      {"xy", "x*y"},
      {"(x+1)(x-1)", "(x+1)*(x-1)"},
      {"2exp(x)", "2*exp(x)"},
      {"2ent(x)", "2*ent(x)"},
      {"2Pi", "2*π"},
      {"pix", "π*x"},
      {"tsin(t)", "t*sin(t)"},
      {"tarctan(t)", "t*arctan(t)"},
      {"tabs(t)", "t*abs(t)"},
      {"1E-3x", "1E-3*x"},
      {"sq", "s*q"},
      {"sqr+1", "s*q*r+1"},
      {"sqrtx", "sqrt(x)"},
      {"ln (x)+1", "ln(x)+1"},
      {"2+*3", "2+3"},
      {"2*-3", "2*-3"},
      {"x*/2", "x/2"},
      {"x*+1", "x*+1"},
      {"1 -2p (3)", "1 -2*p (3)"},
      {"x#d$\x96"
       "2",
       "x^2"},
      {"x^p*bo(x<2.1)+sin(pi*x)*bo(x>=1,5)", "x^p*bo(x<2.1)+sin(π*x)*bo(x>=1,5)"}};
  for (const auto& [keys, text] : both) {
    EXPECT_EQ(typed(keys), text);
    EXPECT_EQ(typed(keys, Dialect::Complex), text);
  }
}

TEST(EditedLine, EachDialectHasItsNames) {
  // A digit belongs to a name only if the dialect has that name: y12 is y1*2 here, but y5 is y*5.
  const std::map<std::string, std::string> real{
      {"y1x", "y1*x"},     {"y12", "y1*2"},  {"y5", "y*5"}, {"y1<y2", "y1<y2"}, {"z1", "z*1"},
      {"x°2m_"_cp, "x^2"}, {"x+ta", "x+ta"}, {"si", "si"},  {"tx", "t*x"},      {"qta", "q*ta"}};
  for (const auto& [keys, text] : real) EXPECT_EQ(typed(keys), text);
  // Here y1 is a product and z1_ is a name, the other way round from the real dialect's treatment
  // of y1 and z1. The degree sign stays, while the real dialect turns it into "^".
  const std::map<std::string, std::string> complex{
      {"2iz1_z2", "2*i*z1_*z2"}, {"z_(1)", "z_*(1)"},     {"z6", "z*6"},
      {"z1=z2", "z1=z2"},        {"y1", "y*1"},           {"30°"_cp, "30°"},
      {"rez", "re(z)"},          {"iarg(z)", "i*arg(z)"}, {"Re(z)Im(z)", "Re(z)*Im(z)"}};
  for (const auto& [keys, text] : complex) EXPECT_EQ(typed(keys, Dialect::Complex), text);
}

TEST(EditedLine, KeepsTheCursorWhereTypingGoesOn) {
  // Each row holds the line before, the keys and the line after. A function name typed at the end
  // gets both brackets with the cursor between them; in front of other text it gets only the
  // opening one. A typed ")" steps over one that is already there.
  const std::vector<std::array<std::string, 3>> cases{
      {"|", "sin", "sin(|)"},
      {"|", "SINH", "SINH(|)"},
      {"|", "cosh((", "cosh((|))"},
      {"(|", "ln(2))", "(ln(2))|"},
      {"|x+1", "tanh(", "tanh(|x+1"},
      {"|t", "cos", "cos(|t"},
      {"|sin(x)", "arc", "arc|sin(x)"},
      {"sin(x|+1", ")", "sin(x)|+1"},
      {"|x", "25", "25|*x"},
      {"|x", "3*", "3*|x"},
      {"2|*x", "+", "2+|x"},
      {"2*|x", "-", "2-|x"},
      {"2|-x", "*3", "2*3|-x"},
      {"s|t(x)", "qr", "sqrt(x)"},
      {"2*|x", {Key::Backspace}, "2|x"},
      {"|2*x", {Key::Backspace, Key::Left, Key::Right, Key::Delete}, "2|x"},
      {"2|x", {Key::End, Key::Delete, Key::Right}, "2x|"}};
  for (const auto& [before, keys, after] : cases) {
    std::string result = edited(before, keys);
    // A row without a bar in its result leaves the cursor position open.
    if (!contains(after, '|')) std::erase(result, '|');
    EXPECT_EQ(result, after) << before << " " << keys;
  }
}

TEST(EditedLine, MovesByRowsAndStopsWhenFull) {
  EditedLine line = after_keys(std::string(300, '1'), Dialect::Real);
  EXPECT_EQ(line.text().size(), 254);
  // The steps build on one another: Up from 254 leads to 174, one row of 80 back, and a move past
  // either end stops there.
  const std::vector<std::pair<char, std::size_t>> steps{
      {Key::Down, 254}, {Key::Up, 174},  {Key::Down, 254}, {Key::Home, 0},
      {Key::Up, 0},     {Key::Down, 80}, {Key::Up, 0}};
  for (const auto& [key, cursor] : steps) {
    line.press(key);
    EXPECT_EQ(line.cursor(), cursor);
  }
}

TEST(EditedLine, RandomFormulasComeOutAsWritten) {
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random_formula(random, 1 + round % 5).text;
    // A text of this length or more might be cut off while it is typed.
    if (text.size() >= MAX_EDITED_LENGTH) continue;
    // Typing turns pi into its sign, so the expected text needs the same change.
    const std::string expected = to_utf8(with_pi_sign(text));
    ASSERT_EQ(typed(text), expected);
    ASSERT_EQ(typed(text, Dialect::Complex), expected);
    // A value input hands its first key over as the text.
    EditedLine line = after_keys(text.substr(1), Dialect::Real, text.substr(0, 1));
    line.finish();
    ASSERT_EQ(to_utf8(line.text()), expected);
  }
}

TEST(EditedLine, AnyKeysKeepTheLimits) {
  // Moves and deletions are mixed in, so that insertions also happen in the middle of a line.
  const std::string keys =
      concat("sinhqrtpexlyz12_(()*-. ", Key::Left, Key::Up, Key::Delete, Key::Backspace);
  std::mt19937 random(2);
  for (int round = 0; round < 40; ++round) {
    EditedLine line("", round % 2 == 0 ? Dialect::Real : Dialect::Complex, ROW);
    for (int step = 0; step < 400; ++step) {
      line.press(keys[random() % keys.size()]);
      ASSERT_LE(line.cursor(), line.text().size());
      ASSERT_LE(line.text().size(), MAX_EDITED_LENGTH);
    }
  }
}

}  // namespace
}  // namespace orvalto
