// Typing, loading and saving functions, equations and space curves.
#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/files.h"
#include "chapters/manyvar/objective.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/parameters.h"
#include "kit/screen/screen.h"

namespace orvalto::manyvar {
namespace {

constexpr std::string_view CURVE_EXTENSION = "rau";

std::string_view extension_for(const ManyVarState& state) {
  return state.is_regression() ? "rgr" : "meh";
}

std::string_view possible_letters(const ManyVarState& state) {
  return state.is_regression() ? COEFFICIENT_LETTERS : VARIABLE_LETTERS;
}

void write_possible_variables() {
  write_line(" Possible indep. variables: ", VARIABLE_LETTERS);
}

bool ask_for_count(ManyVarState& state) {
  write_text(" How many ", state.is_regression() ? "regression coeff." : "indep. variables",
             " do you need (max. 8)? ");
  int count = 0;
  if (!input_int_in_range(count, 1, MAX_UNKNOWNS)) return false;
  // The letters are a prefix of the possible ones: a count of 3 gives "xyz", or "uvw" for a
  // regression.
  state.function.letters = possible_letters(state).substr(0, count);
  return true;
}

void write_letters_to_use(std::string_view letters) {
  // The first letter stands without a comma, so there must be at least one; both ways of setting
  // the letters see to that with a count from 1 up.
  write_text(" Use ", letters.front());
  for (const char letter : letters.substr(1)) write_text(',', letter);
  write_line("!\n");
}

void input_function(ManyVarState& state) {
  Function& function = state.function;
  // In a regression x is allowed in the formula but is no unknown, so it is added for the
  // compilation only and stays out of function.letters. With "uv" the formula may use "xuv".
  const std::string letters = concat(state.is_regression() ? "x" : "", function.letters);
  edit_until_compiled(" F= ", letters, function.text, function.compiled, " Your function: ");
}

// The sum changes only when it can take the equation; otherwise the user is told why not.
bool add_equation(Function& sum, std::string_view equation) {
  const std::optional<std::string> square = squared_equation(equation);
  if (!square) {
    write_line(" I cann`t see any eqation!");
    return false;
  }
  CompiledFormula compiled;
  // The square is compiled alone first, so that an error reported here belongs to this equation
  // and not to the sum. One longer than MAX_TEXT_LENGTH skips this test and is left to the
  // compilation of the whole sum.
  if (square->size() <= MAX_TEXT_LENGTH && compile_formula(sum.letters, *square, compiled)) {
    write_line(FormulaErrorText);
    return false;
  }
  const std::string text = sum.text.empty() ? *square : concat(sum.text, '+', *square);
  // The square was compiled by itself or is overlong, so a failure here is put down to length.
  if (compile_formula(sum.letters, text, compiled)) {
    write_line(" The system of equations is too long!");
    return false;
  }
  // Text and compiled form change together, and only after every test, so a refused equation
  // leaves the sum as it was.
  sum.text = text;
  sum.compiled = compiled;
  return true;
}

void input_equations(ManyVarState& state) {
  write_text(" Give Your (max. 8) equations:");
  write_line_in(Colour::Red, "         END = ENTER only");
  // The sum is built anew from the equations, whose own texts are kept and edited in place.
  state.function.text.clear();
  int number = 0;
  for (std::string& equation : state.equations) {
    write_line(' ', ++number, ". equation:");
    // A refused equation is asked for again under the same number. An empty line ends the whole
    // input, and the entries behind it keep their texts without entering the sum.
    do {
      write_text(' ');
      edit_formula_line(equation);
      if (equation.empty()) return;
    } while (!add_equation(state.function, equation));
  }
}

// The decoded file that the user chooses; nothing when there is none, or it is refused.
template <typename Decode>
auto load_decoded(std::string_view extension, const Decode& decode) {
  const std::optional<std::string> bytes = load_file_dialog(extension);
  open_page();
  auto decoded = bytes ? decode(*bytes) : std::nullopt;
  // Without bytes there was nothing to decode, so only a file that was read and refused brings the
  // message.
  if (bytes && !decoded) show_error_and_wait(" Wrong file format!");
  return decoded;
}

}  // namespace

// Asks until the text compiles, and gives false when it is left empty. A wrong text stays in
// `text`, so the next round edits it. compile_formula returns true on an error, hence the negation
// below.
bool edit_until_compiled(std::string_view prompt, std::string_view letters, std::string& text,
                         CompiledFormula& compiled, std::string_view red_label) {
  for (;;) {
    write_in(Colour::Red, red_label);
    write_text(prompt);
    edit_formula_line(text);
    if (text.empty()) return false;
    if (!compile_formula(letters, text, compiled)) return true;
    write_line(FormulaErrorText);
  }
}

bool input_function_or_equations(ManyVarState& state, Loaded loaded) {
  show_formula_help();
  if (state.is_regression()) {
    write_line(" Indep. variable: x,   Possible regression coeff.: ", COEFFICIENT_LETTERS);
  } else {
    write_possible_variables();
  }
  // A loaded function brings its letters along, so the count is asked only for a new one.
  if (loaded == Loaded::No && !ask_for_count(state)) return false;
  write_letters_to_use(state.function.letters);
  if (state.problem == Problem::Equations) {
    input_equations(state);
    // Taken from the finished sum, so this must follow the input; the least part of it that fits
    // is already compiled there.
    state.equation_differences = equation_differences(state.function.text);
  } else {
    input_function(state);
  }
  clear_window();
  // The text is empty when the user gave up, or entered no equation at all.
  return !state.function.text.empty();
}

bool input_space_curve(CurveFormulas& curve) {
  show_formula_help();
  write_possible_variables();
  write_line(" Use t as independent variable and p,q as possible parameters.\n");
  write_line_in(Colour::Red, " Your space curve: ");
  ParameterSet used;
  for (std::size_t k = 0; k < curve.texts.size(); ++k) {
    // The letters run along with the three texts, so the prompts are " x(t)= ", " y(t)= " and "
    // z(t)= ".
    const std::string prompt = concat(' ', VARIABLE_LETTERS[k], "(t)= ");
    if (!edit_until_compiled(prompt, CURVE_LETTERS, curve.texts[k], curve.compiled[k]))
      return false;
    // Collected over all three formulas, so that a parameter they share is asked for once, after
    // the last of them. Leaving early asks for none.
    used |= parameters_in_compiled(curve.compiled[k]);
  }
  set_used_parameters(used);
  ask_parameters(used);
  clear_window();
  return true;
}

bool load_function_file(ManyVarState& state) {
  const std::optional<FunctionFile> file = load_decoded(extension_for(state), decode_function);
  if (!file) return false;
  // The compiled form stays empty here. The text must still pass through
  // input_function_or_equations with Loaded::Yes before the function can be evaluated.
  state.function = {std::string(possible_letters(state).substr(0, file->unknowns)), file->text, {}};
  return true;
}

void save_function_file(const ManyVarState& state) {
  // Count and text both come from the state's present problem, so that loading can cut the same
  // letters from the possible ones.
  const FunctionFile file{static_cast<int>(unknown_letters(state).size()),
                          std::string(current_formula(state))};
  save_file_dialog(extension_for(state), encode_function(file));
  open_page();
}

bool load_curve_file(CurveTexts& texts) {
  const std::optional<CurveTexts> loaded = load_decoded(CURVE_EXTENSION, decode_curve);
  // When nothing was loaded, the caller's texts stay as they are.
  if (loaded) texts = *loaded;
  return loaded.has_value();
}

void save_curve_file(const CurveTexts& texts) {
  save_file_dialog(CURVE_EXTENSION, encode_curve(texts));
}

}  // namespace orvalto::manyvar
