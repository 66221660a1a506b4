#include "engine/formula/edited_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "kit/screen/keys.h"
#include "platform/text.h"

namespace orvalto {
namespace {

// What some keyboards send for their "^" key.
constexpr char ACCENT_KEY = 150;

constexpr std::string_view FORMULA_CHARACTERS = " ()*+,-./0123456789<=>ABCEGHILNOPQRSTUVWXYZ^";
constexpr std::string_view COMPLEX_CHARACTERS = "M_°"_cp;

std::optional<char> character_of(char key, Dialect dialect) {
  const char capital = upper_case_letter(key);
  if (is_one_of(capital, FORMULA_CHARACTERS)) return key;
  if (dialect == Dialect::Complex && is_one_of(capital, COMPLEX_CHARACTERS)) return key;
  if (key == ACCENT_KEY || key == DEGREE_SIGN) return '^';
  return std::nullopt;
}

bool replaces_star(char c) {
  return c == '+' || c == '-' || c == '/';
}

bool is_implicit_product(TokenKind left, TokenKind right) {
  return (left == TokenKind::Operand || left == TokenKind::Close) && right != TokenKind::Close &&
         right != TokenKind::Other;
}

}  // namespace

EditedLine::EditedLine(std::string text, Dialect dialect, std::size_t row_length)
    : text_(std::move(text)), cursor_(text_.size()), dialect_(dialect), row_length_(row_length) {}

void EditedLine::press(char key) {
  if (move_or_delete(key)) {
    recent_ = Recent::Nothing;
  } else if (const auto character = character_of(key, dialect_)) {
    type(*character);
  }
}

void EditedLine::finish() {
  cursor_ = text_.size();
  complete_tokens(false);
}

bool EditedLine::move_or_delete(char key) {
  switch (key) {
    case Key::Home: cursor_ = 0; return true;
    case Key::End: cursor_ = text_.size(); return true;
    case Key::Left:
      if (cursor_ > 0) --cursor_;
      return true;
    case Key::Right:
      if (cursor_ < text_.size()) ++cursor_;
      return true;
    case Key::Up:
      if (cursor_ >= row_length_) cursor_ -= row_length_;
      return true;
    case Key::Down:
      if (cursor_ + row_length_ <= text_.size()) cursor_ += row_length_;
      return true;
    case Key::Delete:
      if (cursor_ < text_.size()) erase(cursor_);
      return true;
    case Key::Backspace:
      if (cursor_ > 0) erase(cursor_ - 1);
      return true;
    default: return false;
  }
}

void EditedLine::type(char character) {
  const Recent before = std::exchange(recent_, Recent::Nothing);
  if (before == Recent::AutomaticBracket && (character == '(' || character == ' ')) {
    // "sin(x)" and "sin (x)" are typed with the bracket that is already there.
    if (character == ' ') recent_ = before;
    return;
  }
  if (meets_own_copy(character)) {
    ++cursor_;
  } else if (text_.size() < MAX_EDITED_LENGTH) {
    insert_typed(character, before);
    complete_tokens(true);
  }
  if (character == '*' && before_cursor() == '*') recent_ = Recent::TypedStar;
}

// Whether the editor has already put this character under the cursor.
bool EditedLine::meets_own_copy(char character) const {
  if (at(cursor_) != character) return false;
  if (character == ')') return std::ranges::count(text_, '(') <= std::ranges::count(text_, ')');
  return character == '*';
}

void EditedLine::insert_typed(char character, Recent before) {
  if (upper_case_letter(character) == 'H' && before_cursor() == '(' && dialect_ == Dialect::Real) {
    // The bracket came too early: "sin(" turns out to be "sinh(".
    insert(cursor_ - 1, character);
    recent_ = before;
    return;
  }
  if (character == '*' && replaces_star(before_cursor())) return;
  if (replaces_star(character)) {
    // A "*" that the user has just typed stays before a sign: 2*-3 is to be refused, not turned
    // into 2-3. Before "/" it can only be a slip: x*/2 is x/2.
    const bool keeps_star = before == Recent::TypedStar && character != '/';
    if (before_cursor() == '*' && !keeps_star) erase(cursor_ - 1);
    if (at(cursor_) == '*') erase(cursor_);
  }
  text_.insert(cursor_++, 1, character);
  if (character == '(') close_bracket_at_end(cursor_);
}

void EditedLine::close_bracket_at_end(std::size_t position) {
  if (text_.find_first_not_of(')', position) == std::string::npos) insert(position, ')');
}

// Writes π for "pi", the "*" of implicit products and the brackets of functions.
void EditedLine::complete_tokens(bool typing) {
  TokenKind previous = TokenKind::Other;
  for (std::size_t position = 0; position < text_.size();) {
    const TypedToken token =
        token_at(lower_case(text_), position, dialect_, typing ? cursor_ : NO_CURSOR);
    if (token.kind == TokenKind::PiName) {
      text_[position] = PI_SIGN;
      erase(position + 1);
      continue;
    }
    if (is_implicit_product(previous, token.kind) && !ends_unfinished_name(position) &&
        insert(position, '*')) {
      ++position;
    }
    // "co" typed before a "t" need not mean cot.
    const bool around_cursor = position < cursor_ && cursor_ < position + token.length;
    position += token.length;
    if (token.kind == TokenKind::Function && !around_cursor) complete_function(position);
    // A variable's letter within a word is the rest of a name that is being mended.
    if (previous != TokenKind::Word || token.kind != TokenKind::Operand) previous = token.kind;
  }
}

// "si" and "ta" at the end of the text are left as typed: the start of sin or tan, not a product.
bool EditedLine::ends_unfinished_name(std::size_t word_start) const {
  constexpr auto UNFINISHED_NAMES = std::to_array<std::string_view>({"si", "ta"});
  if (word_start == 0 || word_start + 1 != text_.size()) return false;
  if (word_start >= 2 && is_letter(text_[word_start - 2])) return false;
  const std::string ending = lower_case(text_.substr(word_start - 1));
  return std::ranges::find(UNFINISHED_NAMES, ending) != UNFINISHED_NAMES.end();
}

void EditedLine::complete_function(std::size_t name_end) {
  // The "*" dates from when the name's first letter was a variable.
  if (at(name_end) == '*') erase(name_end);
  if (at(text_.find_first_not_of(' ', name_end)) == '(' || !insert(name_end, '(')) return;
  if (cursor_ == name_end) {
    ++cursor_;
    recent_ = Recent::AutomaticBracket;
  }
  close_bracket_at_end(name_end + 1);
}

char EditedLine::at(std::size_t position) const {
  return position < text_.size() ? text_[position] : '\0';
}

char EditedLine::before_cursor() const {
  return cursor_ > 0 ? text_[cursor_ - 1] : '\0';
}

// A character inserted at the cursor comes to lie under it. False when the text is full.
bool EditedLine::insert(std::size_t position, char character) {
  if (text_.size() >= MAX_EDITED_LENGTH) return false;
  text_.insert(position, 1, character);
  if (position < cursor_) ++cursor_;
  return true;
}

void EditedLine::erase(std::size_t position) {
  text_.erase(position, 1);
  if (position < cursor_) --cursor_;
}

}  // namespace orvalto
