/*
 * Turns the numbers' texts, the function and the propositions into the bytes of a data file, and
 * back. The marks stand together before all fields, so that decoding can skip 1 + count bytes and
 * split the rest in one go.
 */
#include "complex/file.h"

#include <algorithm>

#include "complex/store.h"
#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

constexpr char CARTESIAN_MARK = 'T';
constexpr char POLAR_MARK = 'F';
// The function dialog trims what is typed, so no function entered there can be mistaken for this
// blank.
constexpr std::string_view NO_FUNCTION = " ";

bool is_visible(char c) {
  return c > ' ';
}

bool has_control_character(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return c < ' '; });
}

// A line end that an editor has added behind the last field does no harm.
bool is_intact(const FileFields& fields) {
  return std::ranges::none_of(fields.rest, is_visible) &&
         std::ranges::none_of(fields.texts, has_control_character);
}

}  // namespace

std::string encode_complex_data(const ComplexData& data) {
  std::string bytes = concat(data.numbers.size());
  for (const ComplexSlot& slot : data.numbers) {
    bytes += slot.form == Form::Cartesian ? CARTESIAN_MARK : POLAR_MARK;
  }
  for (const ComplexSlot& slot : data.numbers) {
    append_field(bytes, slot.first_text);
    append_field(bytes, slot.second_text);
  }
  append_field(bytes, data.function.empty() ? NO_FUNCTION : data.function);
  return bytes + join_fields(listed_propositions(data));
}

std::optional<ComplexData> decode_complex_data(std::string_view bytes) {
  if (bytes.empty() || !is_digit(bytes.front())) return std::nullopt;
  const std::size_t count = bytes.front() - '0';
  // With 2 numbers the digit and the marks take 3 bytes; anything shorter is cut off.
  if (count > MAX_COMPLEX_NUMBERS || bytes.size() <= count) return std::nullopt;
  const std::optional<FileFields> fields = split_fields(bytes.substr(1 + count));
  // Two texts for each number and one for the function must be there: at least 5 fields for 2
  // numbers. The loop below relies on it when it takes fields in pairs.
  if (!fields || !is_intact(*fields) || fields->texts.size() <= 2 * count) return std::nullopt;

  ComplexData data;
  auto field = fields->texts.begin();
  // Any mark but "T" counts as polar.
  for (const char mark : bytes.substr(1, count)) {
    data.numbers.push_back(
        {mark == CARTESIAN_MARK ? Form::Cartesian : Form::Polar, field[0], field[1]});
    field += 2;
  }
  if (*field != NO_FUNCTION) data.function = *field;
  for (std::string& proposition : data.propositions) {
    // Propositions may be missing and then stay empty; fields beyond the last one are not read.
    if (++field == fields->texts.end()) break;
    proposition = *field;
  }
  return data;
}

}  // namespace orvalto::zeta
