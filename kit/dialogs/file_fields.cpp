/*
 * Joins texts into one run of bytes with FIELD_END behind each, and takes them apart again by
 * calling take_field until it finds no further field. A text must not contain that character
 * itself, since nothing marks it as part of the text.
 */
#include "kit/dialogs/file_fields.h"

#include <utility>

#include "platform/text.h"

namespace orvalto {

void append_field(std::string& bytes, std::string_view text) {
  bytes += text;
  bytes += FIELD_END;
}

std::string join_fields(std::span<const std::string> texts) {
  std::string bytes;
  for (const std::string& text : texts) append_field(bytes, text);
  return bytes;
}

std::optional<std::string> take_field(std::string_view& bytes) {
  const std::size_t length = bytes.find(FIELD_END);
  // Without a ";" the length is npos, the largest size there is, so this test covers that case
  // too.
  if (length > MAX_TEXT_LENGTH) return std::nullopt;
  std::string text(bytes.substr(0, length));
  bytes.remove_prefix(length + 1);
  return text;
}

std::string_view without_last_line_end(std::string_view bytes) {
  // When nothing else is found, npos + 1 wraps to 0 and the result is empty.
  return bytes.substr(0, bytes.find_last_not_of("\r\n\x1a") + 1);
}

std::optional<FileFields> split_fields(std::string_view bytes) {
  FileFields fields;
  while (auto text = take_field(bytes)) fields.texts.push_back(std::move(*text));
  // A field that is too long also ends the loop with its bytes still here, so it is refused like a
  // long rest.
  if (bytes.size() > MAX_TEXT_LENGTH) return std::nullopt;
  fields.rest = bytes;
  return fields;
}

}  // namespace orvalto
