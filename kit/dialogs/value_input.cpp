/*
 * Reads numbers, formulas and plain lines at the text cursor. For expressions, begin_expression
 * deals with the first key, the line editor takes the rest, and a test passed to input_until
 * decides whether the text is taken or asked for again. Integers, editable terms and plain lines
 * have loops of their own. The outcome travels both as the return value and in the global
 * AbortFlag, which every dialog sets afresh, so a caller must read the flag before the next dialog
 * starts.
 */
#include "kit/dialogs/value_input.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/formula/line_editor.h"
#include "kit/dialogs/parameters.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"
#include "platform/console.h"

namespace orvalto {
namespace {

constexpr std::string_view CORRECTION = " Correction: ";
// A correction goes behind the wrong text only when this many columns are left for the new one.
constexpr int CORRECTION_ROOM = 10;

// Sets the flag and gives the matching result in one step, so that the two cannot disagree;
// break_off is its counterpart.
bool accept() {
  AbortFlag = false;
  return true;
}

bool break_off() {
  AbortFlag = true;
  return false;
}

// Call it right after the editor has left the wrong text, which began in `start_column`.
void ask_for_correction(int start_column, std::string_view wrong_text) {
  const int columns = text_window_columns();
  // Columns taken in the last row of the wrong text, which may have wrapped. With 80 columns, 15
  // characters from column 70 give (69 + 15) % 80 = 4.
  const int used = (start_column - 1 + static_cast<int>(wrong_text.size())) % columns;
  // The prompt has 13 characters, so with 80 columns it goes behind the text up to used = 57. Zero
  // means that the last row is exactly full, and the prompt then stays on the new line.
  if (used > 0 && used + static_cast<int>(CORRECTION.size()) + CORRECTION_ROOM <= columns) {
    goto_cell(used + 1, cursor_row() - 1);
  }
  write_text(CORRECTION);
}

// Offers "0" under the cursor and reads the first key. Returns the text that the key begins, or
// nothing when Enter took the offer or ESC broke off.
std::optional<std::string> begin_expression() {
  put_character(cursor_column(), cursor_row(), '0');
  const char key = read_key_code();
  // Assigned for any key, so a flag left by an earlier dialog is cleared here too.
  AbortFlag = key == Key::Escape;
  if (key == Key::Escape || key == Key::Enter) {
    write_line();
    return std::nullopt;
  }
  put_character(cursor_column(), cursor_row(), ' ');
  // In ASCII the range from '(' to '9' holds the brackets, the operators, comma, point and digits.
  // Any other key gives an empty text, which is not the same as nothing: the editor still opens,
  // without that key.
  const bool begins_text = (key >= '(' && key <= '9') || is_letter(key);
  return begins_text ? std::string(1, key) : std::string();
}

// Asks afresh until `accepts` has taken a text. False when Enter or ESC came in place of one.
template <typename Test>
bool input_until(const Test& accepts) {
  // Each round starts with a new text and offers "0" again, so Enter or ESC can also end the
  // dialog after a wrong text.
  while (std::optional<std::string> text = begin_expression()) {
    const int start_column = cursor_column();
    edit_formula_line(*text);
    if (accepts(*text)) return true;
    ask_for_correction(start_column, *text);
  }
  return false;
}

bool input_expression(Extended& value, std::string_view letters,
                      Extended largest = std::numeric_limits<Extended>::infinity()) {
  std::optional<Extended> result;
  input_until([&](std::string_view text) {
    result = evaluate_term(text, letters);
    // As it will be stored.
    return result && std::fabs(Extended{Real6(*result)}) <= largest;
  });
  value = result.value_or(0);
  // The flag decides and not the result of input_until, because Enter as the first key is a valid
  // answer, 0, although no text was typed.
  return !AbortFlag;
}

bool input_expression(Real6& value, std::string_view letters,
                      Extended largest = std::numeric_limits<Extended>::infinity()) {
  Extended full = 0;
  const bool given = input_expression(full, letters, largest);
  // Assigned after ESC as well, so the old value is not kept.
  value = full;
  return given;
}

// From column 1 it steps back to the last column of the row above, for a line that has wrapped.
void erase_character_before_cursor() {
  if (cursor_column() > 1) {
    goto_cell(cursor_column() - 1, cursor_row());
  } else {
    goto_cell(text_window_columns(), cursor_row() - 1);
  }
  put_character(cursor_column(), cursor_row(), ' ');
}

}  // namespace

bool input_real(Real6& value) {
  return input_expression(value, "");
}

bool input_full_real(Extended& value) {
  return input_expression(value, "");
}

bool input_real_within(Real6& value, Extended largest) {
  return input_expression(value, "", largest);
}

bool input_real_with_parameters(Real6& value) {
  return input_expression(value, used_parameters().letters());
}

bool input_formula(std::string_view letters, CompiledFormula& compiled) {
  const bool typed =
      input_until([&](std::string_view text) { return !compile_formula(letters, text, compiled); });
  // Enter and ESC both leave a formula that can be evaluated, the constant 0. The compile function
  // gives true on failure, hence the negation in the test above.
  if (!typed) compile_formula(letters, "0", compiled);
  return !AbortFlag;
}

// Unlike input_until, this keeps a wrong text and offers it again for editing. The compiled
// formula only serves as a test and is dropped; the caller gets the text.
bool input_term(std::string& text) {
  if (text.empty()) {
    const std::optional<std::string> beginning = begin_expression();
    text = beginning.value_or("0");
    if (!beginning) return !AbortFlag;
  }
  for (CompiledFormula compiled;;) {
    const int start_column = cursor_column();
    edit_formula_line(text);
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the next line breaks off.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) return break_off();
    if (!compile_formula("PQ", text, compiled)) return accept();
    ask_for_correction(start_column, text);
  }
}

std::optional<Extended> evaluate_term(std::string_view text, std::string_view letters) {
  CompiledFormula compiled;
  if (compile_formula(letters, text, compiled)) return std::nullopt;
  const Extended value = evaluate_formula(compiled);
  // A value too large for a Real6 is turned into a formula error, so one test covers both cases.
  if (!fits_real6(value)) FormulaErrorFlag = true;
  if (FormulaErrorFlag) return std::nullopt;
  return value;
}

// Here Enter without a number breaks off just like ESC; there is no offer of 0. A first key that
// is no digit, a minus sign included, is dropped and the editor opens empty.
bool input_int(int& value) {
  for (;;) {
    const char key = read_key_code();
    if (key == Key::Escape || key == Key::Enter) {
      write_line();
      return break_off();
    }
    std::string text = is_digit(key) ? std::string(1, key) : std::string();
    const int start_column = cursor_column();
    edit_formula_line(text);
    if (text.empty()) return break_off();
    const int number = text_to_int(text, ConversionErrorFlag);
    if (!ConversionErrorFlag) {
      value = number;
      return accept();
    }
    ask_for_correction(start_column, text);
  }
}

bool input_int_in_range(int& value, int low, int high) {
  // The number is read into a local variable, so `value` changes only once the range is met.
  for (int number = 0; input_int(number);) {
    if (in_range(low, high, number)) {
      value = number;
      return true;
    }
    write_text(" Invalid value! New value: ");
  }
  return false;
}

std::optional<Interval> input_interval(std::string_view a_prompt, std::string_view b_prompt,
                                       Extended least_length) {
  Interval interval;
  do {
    write_text(a_prompt);
    if (!input_real(interval.a)) return std::nullopt;
    write_text(b_prompt);
    // The test for equality is needed beside the length: with the default least_length of 0, equal
    // ends give 0 < 0, which is false. The length is taken without sign, as the ends are put in
    // order only afterwards.
    if (!input_real(interval.b)) return std::nullopt;
  } while (interval.a == interval.b || std::abs(interval.b - interval.a) < least_length);
  if (interval.a > interval.b) std::swap(interval.a, interval.b);
  return interval;
}

std::string input_line(std::size_t max_length) {
  std::string text;
  char key = read_key_code();
  for (; key != Key::Enter && key != Key::Escape; key = read_key_code()) {
    if (key == Key::Backspace && !text.empty()) {
      text.pop_back();
      erase_character_before_cursor();
    } else if (key >= ' ' && text.size() < max_length) {
      text += key;
      write_text(key);
    }
  }
  write_line();
  // `key` is declared outside the loop because the key that ended it is needed here.
  AbortFlag = key == Key::Escape;
  return AbortFlag ? std::string() : text;
}

}  // namespace orvalto
