/*
 * Converts whole texts between the one-byte code page and UTF-8, one character at a time, and
 * changes the case of ASCII letters.
 */
#include "platform/text.h"

namespace orvalto {

std::string to_utf8(std::string_view text) {
  std::string utf8;
  for (const char byte : text) {
    // Without the exception a line feed would come out as ◙, the picture its byte has in the
    // table.
    const char32_t character = is_one_of(byte, "\r\n\f") ? byte : CODE_PAGE[byte];
    if (character < 0x80) {
      utf8 += static_cast<char>(character);
      continue;
    }
    if (character < 0x800) {
      utf8 += static_cast<char>(0xc0 | character >> 6);
    } else {
      // Three bytes are enough for the rest of the table: √, U+221A, becomes e2 88 9a.
      utf8 += static_cast<char>(0xe0 | character >> 12);
      utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3f));
    }
    utf8 += static_cast<char>(0x80 | (character & 0x3f));
  }
  return utf8;
}

std::string from_utf8(std::string_view text) {
  std::string bytes;
  while (!text.empty()) bytes += to_code_page(take_utf8_character(text)).value_or('?');
  return bytes;
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper_case_letter(c);
  return result;
}

std::string lower_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lower_case_letter(c);
  return result;
}

}  // namespace orvalto
