/*
 * Turns the texts of a function into a run of fields and back. A field carries no name, only its
 * place counts, so writing and reading must keep the same order.
 */
#include "chapters/onevar/function_file.h"

#include <utility>
#include <vector>

#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto {

std::string encode_function_file(const FunctionTexts& texts) {
  std::string bytes = join_fields(std::array{texts.y1_text, texts.y_text, texts.x_text});
  for (const std::string& proposition : texts.propositions) {
    // A gap ends the list: of "a", "" and "c" only "a" is written.
    if (proposition.empty()) break;
    append_field(bytes, proposition);
  }
  return bytes;
}

std::string encode_rational_function_file(std::string_view function_text) {
  std::string bytes;
  append_field(bytes, "x");
  append_field(bytes, function_text);
  return bytes;
}

bool decode_function_file(std::string_view bytes, FunctionTexts& texts) {
  // Must match the order in encode_function_file.
  std::vector<std::string*> places{&texts.y1_text, &texts.y_text, &texts.x_text};
  for (std::string& proposition : texts.propositions) places.push_back(&proposition);

  for (std::size_t number = 0; auto field = take_field(bytes); ++number) {
    if (number < places.size()) *places[number] = std::move(*field);
  }
  return bytes.size() <= MAX_TEXT_LENGTH;
}

}  // namespace orvalto
