// Asking for values at the text cursor. A wrong input is answered with " Correction: " and asked
// again. Each dialog leaves the cursor on a new line, sets AbortFlag when it is broken off and
// clears it otherwise, and returns true when a value was given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/formula.h"
#include "platform/real6.h"
#include "platform/text.h"

namespace orvalto {

// A constant expression. Enter alone gives 0; so does ESC as the first key, which breaks off.
bool input_real(Real6& value);
// The same, with every digit of the value: for a result that the rounding of an end would spoil.
bool input_full_real(Extended& value);
// The same for a value from -largest to largest; a larger one is corrected like a wrong text.
bool input_real_within(Real6& value, Extended largest);
// The same; the expression may hold the parameters that are in use.
bool input_real_with_parameters(Real6& value);

// Asked like a constant, but a formula in these letters.
bool input_formula(std::string_view letters, CompiledFormula& compiled);

// An expression in p and q, kept as typed; a text that is not empty is offered for editing. Enter
// or ESC as the first key gives "0". ESC there, or erasing the whole text, breaks off.
bool input_term(std::string& text);

// The value of a typed expression for the present p and q. Nothing, with FormulaErrorFlag set,
// when it does not compile for these letters or has no value that a Real6 holds.
std::optional<Extended> evaluate_term(std::string_view text, std::string_view letters = "PQ");

// An integer of 16 bits. ESC or an empty input breaks off and leaves the value as it was.
bool input_int(int& value);
bool input_int_in_range(int& value, int low, int high);

struct Interval {
  Real6 a;
  Real6 b;
};

// Both ends with input_real, in rising order. Ends that are equal, or closer than `least_length`,
// are asked again; nothing after ESC.
std::optional<Interval> input_interval(std::string_view a_prompt, std::string_view b_prompt,
                                       Extended least_length = 0);

// A plain line of any characters, with Backspace. ESC breaks off and gives the empty text.
std::string input_line(std::size_t max_length = MAX_TEXT_LENGTH);

}  // namespace orvalto
