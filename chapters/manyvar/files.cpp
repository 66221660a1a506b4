/*
 * Converts functions and space curves to and from the bytes of their files. Decoding refuses texts
 * that are too long or hold control characters, but it does not compile them, so a decoded text
 * may still be a wrong formula.
 */
#include "chapters/manyvar/files.h"

#include <algorithm>

#include "chapters/manyvar/function.h"
#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

bool could_be_typed(std::string_view text) {
  return text.size() <= MAX_TEXT_LENGTH &&
         std::ranges::none_of(text, [](char c) { return c < ' '; });
}

}  // namespace

std::string encode_function(const FunctionFile& file) {
  return concat(file.unknowns, FIELD_END, file.text);
}

std::optional<FunctionFile> decode_function(std::string_view bytes) {
  // An empty file counts as 0 and is refused below, like a first character that is no digit from 1
  // to 8.
  const int unknowns = bytes.empty() ? 0 : bytes.front() - '0';
  if (unknowns < 1 || unknowns > MAX_UNKNOWNS) return std::nullopt;
  // A text editor may have ended the line.
  bytes = bytes.substr(0, bytes.find_last_not_of("\r\n") + 1);
  const std::string_view text = bytes.substr(bytes.rfind(FIELD_END) + 1);
  if (!could_be_typed(text)) return std::nullopt;
  return FunctionFile{unknowns, std::string(text)};
}

std::string encode_curve(const CurveTexts& texts) {
  return join_fields(texts);
}

std::optional<CurveTexts> decode_curve(std::string_view bytes) {
  CurveTexts texts;
  for (std::string& text : texts) {
    // Each call must move `bytes` past the field it returns, so the order is x, y, z.
    const std::optional<std::string> field = take_field(bytes);
    if (!field || !could_be_typed(*field)) return std::nullopt;
    text = *field;
  }
  return texts;
}

}  // namespace orvalto::manyvar
