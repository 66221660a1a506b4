// Texts are code page 437 bytes everywhere inside the programs; UTF-8 exists only at their edges.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvalto {

static_assert(std::is_unsigned_v<char>, "compile with -funsigned-char");

// No text of the system is longer.
inline constexpr std::size_t MAX_TEXT_LENGTH = 255;

// The character that each of the 256 bytes shows.
inline constexpr std::u32string_view CODE_PAGE =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
static_assert(CODE_PAGE.size() == 256);

// The byte of a character, when the code page has it. ASCII, controls included, is itself.
constexpr std::optional<char> to_code_page(char32_t character) {
  if (character < 0x7f) return static_cast<char>(character);
  const std::size_t byte = CODE_PAGE.find(character);
  if (byte == std::u32string_view::npos) return std::nullopt;
  return static_cast<char>(byte);
}

inline constexpr char32_t NOT_A_CHARACTER = 0xfffd;

// Takes the first character off a non-empty UTF-8 text; a stray byte gives NOT_A_CHARACTER.
constexpr char32_t take_utf8_character(std::string_view& text) {
  const char lead = text.front();
  const std::size_t length = lead < 0xc2 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  char32_t character = length == 1 ? lead : lead & (0x7f >> length);
  bool valid = (length > 1 || lead < 0x80) && length <= text.size();
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = (text[i] & 0xc0) == 0x80;
    character = character << 6 | (text[i] & 0x3f);
  }
  text.remove_prefix(valid ? length : 1);
  return valid ? character : NOT_A_CHARACTER;
}

// CR, LF and form feed stay what they are; every other byte becomes the character it shows.
std::string to_utf8(std::string_view text);
// A character that the code page lacks becomes '?'.
std::string from_utf8(std::string_view text);

template <std::size_t Size>
struct CodePageLiteral {
  consteval CodePageLiteral(const char (&utf8)[Size]) {
    std::string_view rest(utf8, Size - 1);
    for (char* out = bytes.data(); !rest.empty(); ++out) {
      *out = to_code_page(take_utf8_character(rest)).value();
    }
  }
  std::array<char, Size> bytes{};
};

// Lets a text be written as it looks: " x ε [a,b]:  a= "_cp. Like a plain literal it is a
// `const char*`; a character outside the code page does not compile.
template <CodePageLiteral Literal>
constexpr const char* operator""_cp() {
  return Literal.bytes.data();
}

// The same for one character: U'π'_cp.
consteval char operator""_cp(char32_t character) {
  return to_code_page(character).value();
}

inline constexpr char PI_SIGN = U'π'_cp;
inline constexpr char ROOT_SIGN = U'√'_cp;
inline constexpr char DEGREE_SIGN = U'°'_cp;

// These know the ASCII letters only.
constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_upper_case(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower_case(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool is_letter(char c) {
  return is_upper_case(c) || is_lower_case(c);
}
constexpr char upper_case_letter(char c) {
  return is_lower_case(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char lower_case_letter(char c) {
  return is_upper_case(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

constexpr bool is_one_of(char c, std::string_view characters) {
  return characters.find(c) != std::string_view::npos;
}
constexpr bool contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}
constexpr bool contains(std::string_view text, char c) {
  return is_one_of(c, text);
}

// The text without the blanks at its two ends.
constexpr std::string_view trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// What concat, write_text and their like take: a text, a character or an integer. A real must be
// formatted first.
template <typename T>
concept TextPiece = std::convertible_to<const T&, std::string_view> ||
    (std::integral<T> && !std::same_as<T, bool>);

template <TextPiece Piece>
void append_piece(std::string& text, const Piece& piece) {
  if constexpr (std::integral<Piece> && !std::same_as<Piece, char>) {
    text += std::to_string(piece);
  } else {
    text += piece;
  }
}

// The pieces one after the other: concat("N(", 3, ")=", value_text).
template <TextPiece... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string text;
  (append_piece(text, pieces), ...);
  return text;
}

}  // namespace orvalto
