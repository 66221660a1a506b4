/*
 * Translates between decimals and exact forms such as √3/2. exact_value_text looks a decimal up in
 * EXACT_VALUES and puts the form in its place; number_text_value goes the other way and computes
 * the value of a text by taking it apart recursively. A form added to the table must therefore be
 * one that number_text_value can read.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto {
namespace {

enum class Match : std::uint8_t { Whole, Prefix };

// Both decimals are written without a sign, since the search is made on the text behind it.
struct ExactValue {
  std::string_view form;
  std::string_view decimal;
  // Catches a value that its chapter has already rounded to three or four decimals.
  std::string_view shorter_decimal;
  // Whole needs the complete text, so "0.251" is not 1/4. Prefix also takes further digits:
  // "0.3338" begins with "0.333" and becomes 1/3.
  Match match = Match::Whole;
};

constexpr auto EXACT_VALUES = std::to_array<ExactValue>({
    {"√2"_cp, "1.4142", "", Match::Prefix},
    {"1/√2"_cp, "0.7071", "", Match::Prefix},
    {"√3"_cp, "1.73205", "1.7321"},
    {"√3/2"_cp, "0.86603", "0.866"},
    {"1/√3"_cp, "0.57735", "0.5773"},
    {"2/√3"_cp, "1.1547"},
    {"√5"_cp, "2.23607", "2.2361"},
    {"√5/2"_cp, "1.11803", "1.118"},
    {"√6"_cp, "2.44949", "2.449"},
    {"2*√6"_cp, "4.89898", "4.899"},
    {"1/√6"_cp, "0.40825", "0.408"},
    {"2/√6"_cp, "0.8165", "0.817"},
    {"π"_cp, "3.14159", "3.1416"},
    {"π/2"_cp, "1.5708", "1.571"},
    {"π/3"_cp, "1.047", "", Match::Prefix},
    {"π/4"_cp, "0.785", "", Match::Prefix},
    {"1/3", "0.333", "", Match::Prefix},
    {"2/3", "0.66667", "0.6667"},
    {"4/3", "1.333", "", Match::Prefix},
    {"5/3", "1.66667", "1.6667"},
    {"7/3", "2.33333", "2.3333"},
    {"8/3", "2.66667", "2.6667"},
    {"1/6", "0.16667", "0.1667"},
    {"5/6", "0.83333", "0.8333"},
    {"1/8", "0.125"},
    {"3/8", "0.375"},
    {"5/8", "0.625"},
    {"7/8", "0.875"},
    {"1/4", "0.25"},
    {"1/2", "0.5"},
    {"3/4", "0.75"},
    {"1/5", "0.2"},
    {"2/5", "0.4"},
    {"3/5", "0.6"},
    {"4/5", "0.8"},
    {"3/2", "1.5"},
    {"1/7", "0.14286"},
    {"2/7", "0.28571"},
    {"3/7", "0.42857"},
    {"4/7", "0.57143"},
    {"5/7", "0.71429"},
    {"6/7", "0.85714"},
    {"1/9", "0.11111"},
    {"2/9", "0.22222"},
    {"4/9", "0.44444"},
    {"5/9", "0.55556", "0.5556"},
    {"1/12", "0.08333"},
});

bool stands_for(const ExactValue& value, std::string_view decimal) {
  // A cheap first test. Calling front() relies on exact_value_text having turned away an empty
  // text; for the same reason an empty shorter_decimal never matches.
  if (decimal.front() != value.decimal.front()) return false;
  if (value.match == Match::Prefix) return decimal.starts_with(value.decimal);
  return decimal == value.decimal || decimal == value.shorter_decimal;
}

}  // namespace

void exact_value_text(std::string& text) {
  const std::size_t sign_length = text.starts_with('-') ? 1 : 0;
  const std::string_view decimal = std::string_view(text).substr(sign_length);
  // An exponent form must not reach the prefix test: "1.41421E-7" would match √2 and lose its
  // power of ten.
  if (decimal.empty() || contains(decimal, 'E')) return;
  const auto* known = std::ranges::find_if(
      EXACT_VALUES, [decimal](const ExactValue& value) { return stands_for(value, decimal); });
  // The sign stays in front, so "-1.41421" becomes "-√2".
  if (known != EXACT_VALUES.end()) text.replace(sign_length, decimal.size(), known->form);
}

Extended number_text_value(std::string_view text) {
  if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
  if (text.starts_with('-')) return -number_text_value(text.substr(1));
  // Splitting at the last operator evaluates from left to right. It comes before the root, so that
  // "√3/2" is the root of 3 divided by 2, not the root of 3/2.
  if (const std::size_t at = text.find_last_of("*/"); at != std::string_view::npos) {
    const Extended left = number_text_value(text.substr(0, at));
    const Extended right = number_text_value(text.substr(at + 1));
    return text[at] == '*' ? left * right : left / right;
  }
  if (text.starts_with(ROOT_SIGN)) return std::sqrt(number_text_value(text.substr(1)));
  // A text that is no number gives a NaN, which carries through the operations around it.
  return text == "π"_cp ? PI : parse_real(text).value_or(NAN);
}

}  // namespace orvalto
