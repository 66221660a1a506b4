// The numbers and their file.
#include "complex/store.h"

#include <gtest/gtest.h>

#include <random>

#include "complex/calculation.h"
#include "complex/file.h"
#include "complex/value_text.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

// Gives the value of a number from its two typed texts, or nothing if one of them is unusable, by
// way of a state that holds this single number.
std::optional<Complex> value_of(Form form, std::string_view first, std::string_view second) {
  ComplexState state;
  state.numbers.push_back({form, from_utf8(first), from_utf8(second)});
  evaluate_number_texts(state);
  return state.numbers.front().value;
}

TEST(ComplexStore, NumbersOnAnAxisLieExactlyOnIt) {
  // The comparisons are exact on purpose: a plain cosine of π/2 would leave a tiny real part.
  EXPECT_EQ(value_of(Form::Polar, "2", "90°"), Complex(0, 2));
  EXPECT_EQ(value_of(Form::Polar, "1E8", "π"), Complex(-1e8L));
  EXPECT_EQ(value_of(Form::Polar, "-3", "5*π/2"), Complex(0, -3));
  // Angles are folded by whole turns: 7-2π = 0.7168.
  EXPECT_EQ(rounded_text(argument(value_of(Form::Polar, "2", "7").value())), "0.7168");
}

TEST(ComplexStore, ATypedAngleOnTheNegativeAxisStaysAsItIsFolded) {
  // Folding takes off whole turns but keeps the side: -540° is one turn beyond -180° and ends at
  // -π, while 3*π ends at π.
  const std::pair<const char*, Extended> cases[] = {
      {"-180°", -PI}, {"-π", -PI}, {"-540°", -PI}, {"180°", PI}, {"3*π", PI}};
  for (const auto& [phi, folded] : cases) {
    EXPECT_EQ(argument(value_of(Form::Polar, "4", phi).value()), folded) << phi;
  }
  // A negative radius turns the angle 0 to π, and a typed -0 as imaginary part must not lead to
  // -π.
  EXPECT_EQ(argument(value_of(Form::Polar, "-4", "0").value()), PI);
  EXPECT_EQ(argument(value_of(Form::Cartesian, "-4", "-0").value()), PI);
}

// The powers of a number typed with the angle -π, against std::polar from that angle, and their
// angles against the fraction -m/n folded exactly into -1..1.
TEST(ComplexStore, APowerOfANumberAtMinusPiStartsFromThatAngle) {
  std::mt19937 random(7);
  const char* angles[] = {"-180°", "-π", "-540°", "-3*π"};
  for (int i = 0; i < 3000; ++i) {
    // The radius is a whole number of hundredths, so its text with two decimals names the same
    // value that the expected power is computed from.
    const Extended r = (1 + static_cast<int>(random() % 40000)) / 100.0L;
    const int m = static_cast<int>(random() % 11) - 5;
    const int n = 1 + static_cast<int>(random() % 6);
    if (m == 0) continue;
    const std::string text = concat("z1^(", m, '/', n, ')');
    SCOPED_TRACE(concat(fixed_text(r, 0, 2), ' ', text));
    const std::array<std::optional<Complex>, 1> numbers{
        value_of(Form::Polar, fixed_text(r, 0, 2), angles[i % 4])};
    ASSERT_EQ(argument(numbers.front().value()), -PI);

    const Outcome<Calculation> calculation = rewrite_function(text, numbers);
    ASSERT_TRUE(calculation.ok());
    const Outcome<Complex> result = evaluate_complex_formula(calculation.value);
    ASSERT_TRUE(result.ok());
    const Extended exponent = static_cast<Extended>(m) / n;
    const Complex expected = std::polar(std::pow(r, exponent), -PI * exponent);
    ASSERT_LT(std::abs(result.value - expected), 1e-12L * std::abs(expected));

    // Counts the angle in steps of π/n, of which 2*n make a full turn. For m = 5 and n = 2 the
    // start is -5, and one turn brings it to -1, so the angle is -π/2. The bounds n and -n
    // themselves are left alone, which keeps π and -π apart.
    int turns = -m;
    while (turns > n) turns -= 2 * n;
    while (turns < -n) turns += 2 * n;
    ASSERT_NEAR(argument(result.value), PI * turns / n, 1e-15L);
  }
}

TEST(ComplexStore, APartWithoutAValueInRangeLeavesTheNumberOut) {
  // The first part is valid in each case but one, and still a single bad part leaves the number
  // without a value; an angle in degrees is no cartesian part.
  EXPECT_EQ(value_of(Form::Cartesian, "1", "1/0"), std::nullopt);
  EXPECT_EQ(value_of(Form::Cartesian, "-2E8", "0"), std::nullopt);
  EXPECT_EQ(value_of(Form::Cartesian, "1", "90°"), std::nullopt);
}

TEST(ComplexStore, SolutionsAreStoredOnceAndTheFifthBecomesZ5) {
  ComplexState state;
  // 1.00001 is taken for the 1 already stored, so six calls leave five numbers: four fill the list
  // and the last goes to z5.
  for (const Extended x : {1.0L, 2.0L, 1.00001L, 3.0L, 4.0L, 5.0L}) store_solution(state, {x, -1});
  const NumberValues values = number_values(state);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(values[k], Complex(k + 1, -1));
}

TEST(ComplexStore, Z5IsTheFunctionsValueOnlyUntilANumberChanges) {
  ComplexState state;
  store_solution(state, {0, 2});
  state.function = "z1^2";
  // (2i)^2 = -4 is the value of the function until z1 becomes 3i. The stored result then belongs
  // to the old numbers, and evaluating the texts has to notice it.
  store_result(state, -4);
  EXPECT_TRUE(result_is_function_value(state));
  state.numbers.front().second_text = "3";
  evaluate_number_texts(state);
  EXPECT_FALSE(result_is_function_value(state));
}

TEST(ComplexFile, HasTheDocumentedBytes) {
  ComplexData data;
  // An empty function is written as a blank before its semicolon.
  EXPECT_EQ(encode_complex_data(data), "0 ;");
  data.numbers = {{Form::Cartesian, "3", "4"}, {Form::Polar, "2", "90°"_cp}};
  EXPECT_EQ(encode_complex_data(data), "2TF3;4;2;90°; ;"_cp);
  data.function = "z1*z2";
  // The list ends at the first empty proposition, so x=0 behind it is not written.
  data.propositions = {"x<1", "y>p", "", "x=0"};
  const std::string bytes = "2TF3;4;2;90°;z1*z2;x<1;y>p;"_cp;
  EXPECT_EQ(encode_complex_data(data), bytes);
  // A line end after the last semicolon is accepted on reading and does not come back on writing.
  EXPECT_EQ(encode_complex_data(decode_complex_data(bytes + "\r\n").value()), bytes);
  EXPECT_EQ(decode_complex_data("0 ;").value().function, "");
  // Of six propositions the first five are kept.
  EXPECT_EQ(encode_complex_data(decode_complex_data("0 ;a;b;c;d;e;f;").value()), "0 ;a;b;c;d;e;");
}

TEST(ComplexFile, DamagedFilesAreRefusedOrReadSafely) {
  // Among these are a count above four, form letters or texts that are missing, a text without its
  // closing semicolon and a line break within a text.
  for (const char* bytes : {"5TTTTT", "x ;", "4TT", "1T3;4;", "1T3;", "0 ;abs(z", "0a\nb;"}) {
    EXPECT_FALSE(decode_complex_data(bytes)) << bytes;
  }
  EXPECT_FALSE(decode_complex_data('0' + std::string(300, '1') + ';'));

  std::mt19937 random(1);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes = "2TF3;4;2;90°;z1*z2;x<1;"_cp;
    bytes[random() % bytes.size()] = static_cast<char>(random());
    // Cuts off nothing in about half of the rounds, and otherwise fewer bytes than there are, so
    // the first byte is always left for the check below.
    bytes.resize(bytes.size() - random() % 2 * (random() % bytes.size()));
    const std::optional<ComplexData> data = decode_complex_data(bytes);
    if (!data) continue;
    ComplexState state{*data};
    evaluate_number_texts(state);
    // The changed byte may be the count itself, so the size is compared with the digit now in
    // front and not with 2.
    ASSERT_EQ(state.numbers.size(), bytes.front() - '0');
  }
}

}  // namespace
}  // namespace orvalto::zeta
