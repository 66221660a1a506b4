// What the keys do to a formula being typed, apart from the screen.
#pragma once

#include <cstddef>
#include <string>

#include "engine/formula/typed_token.h"

namespace orvalto {

// Nothing is inserted into a text of this length.
inline constexpr std::size_t MAX_EDITED_LENGTH = 254;

class EditedLine {
 public:
  // The cursor starts behind the text. Up and Down move it by `row_length` characters.
  EditedLine(std::string text, Dialect dialect, std::size_t row_length);

  // Takes one key of read_key_code. Keys without a meaning here are ignored.
  void press(char key);
  // Ends the typing: letters that might have grown into a name are now variables.
  void finish();

  const std::string& text() const { return text_; }
  // The position of the character under the cursor.
  std::size_t cursor() const { return cursor_; }

 private:
  // What stands directly before the cursor, where that matters for the next key.
  enum class Recent : std::uint8_t { Nothing, AutomaticBracket, TypedStar };

  bool move_or_delete(char key);
  void type(char character);
  bool meets_own_copy(char character) const;
  void insert_typed(char character, Recent before);
  void close_bracket_at_end(std::size_t position);
  void complete_tokens(bool typing);
  bool ends_unfinished_name(std::size_t word_start) const;
  void complete_function(std::size_t name_end);

  char at(std::size_t position) const;
  char before_cursor() const;
  bool insert(std::size_t position, char character);
  void erase(std::size_t position);

  std::string text_;
  std::size_t cursor_;
  Dialect dialect_;
  std::size_t row_length_;
  Recent recent_ = Recent::Nothing;
};

}  // namespace orvalto
