// The pieces of a formula that is still being typed, as the line editors see them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvalto {

enum class Dialect : std::uint8_t { Real, Complex };

enum class TokenKind : std::uint8_t {
  Operand,   // a number, a variable, π, i, y1, z1_
  PiName,    // the two letters
  Function,  // a name that gets its bracket by itself
  Word,      // other letters: the start of a name, or a function that the dialect leaves alone
  Open,
  Close,
  Other,
};

struct TypedToken {
  TokenKind kind = TokenKind::Other;
  std::size_t length = 1;
};

// The cursor of a text that is no longer being typed.
inline constexpr std::size_t NO_CURSOR = std::string_view::npos;

// The token at `position` of a text in lower case. While there is a cursor, "sq" may still become
// "sqrt" and is a word; without one it is two variables.
TypedToken token_at(std::string_view text, std::size_t position, Dialect dialect,
                    std::size_t cursor);

}  // namespace orvalto
