// The listing of the results.
#include "chapters/onevar/rational/dialogs.h"
#include "chapters/onevar/rational/result_texts.h"
#include "kit/dialogs/parameters.h"
#include "kit/screen/screen.h"
#include "platform/number_conversion.h"

namespace orvalto::rational {
namespace {

// A block begins on a new page when the one before it has passed this row.
constexpr int LAST_ROW_BEFORE_RESULTS = 14;
constexpr int LAST_ROW_BEFORE_FACTORS = 16;

// Waits for a key on the screen alone, as a printer or a file has nobody to wait for. A cursor
// exactly on `row` still goes on.
void turn_page_beyond(int row) {
  if (PrintFile.on_screen() && cursor_row() > row) press_any_key();
}

// The screen gets no blank line here, which saves a row.
void end_block() {
  PrintFile.write_text(PrintFile.on_screen() ? "\n" : "\n\n");
}

void list_polynomial(const TypedFunction& typed, const Product& polynomial) {
  const std::string expanded = expanded_text(polynomial.expanded());
  // A numerator typed just as it would be expanded is written once, without an equation.
  if (typed.numerator != expanded) PrintFile.write_line(' ', typed.numerator, '=');
  PrintFile.write_text(' ', expanded);
}

void list_decomposition(const TypedFunction& typed, const RationalFunction& function) {
  const std::string division = division_text(function.division);
  const auto [fractions, omits_zeros] = partial_fraction_text(function);
  PrintFile.write_text(" Decomposition into partial fractions:\n\n ", function_text(typed), '=');
  // An empty division text means a proper fraction, so the fractions follow the equals sign
  // directly.
  if (division.empty()) {
    PrintFile.write_text(fractions == "0" ? " " : "\n ", fractions);
  } else {
    PrintFile.write_text("\n ", division);
    // When the division leaves no remainder, both texts can be the same quotient, which is not
    // repeated.
    if (fractions != division) PrintFile.write_text("=\n\n ", fractions);
  }
  if (omits_zeros) {
    PrintFile.write_text("\n\n Summands with coeff. equal to the numerical 0 are not named!");
  }
}

// The numbers go on from `number`.
void list_roots(const std::vector<std::string>& roots, std::size_t number,
                std::string_view if_none) {
  if (roots.empty()) PrintFile.write_line(if_none);
  for (const std::string& root : roots) {
    PrintFile.write_line(fixed_text(++number, 2, 0), ":  ", root);
  }
}

void show_roots_and_factors(const RationalFunction& function) {
  // Without roots the whole block is left out, headings included. The "No real roots!" line
  // therefore appears beside complex roots.
  if (function.roots.empty()) return;
  const FactorTexts texts = factor_texts(function.numerator, function.roots);
  PrintFile.write_line("\n Real roots:");
  list_roots(texts.real_roots, 0, " No real roots!");
  PrintFile.write_line("\n Complex roots:");
  // With two real roots the first complex one gets number 3.
  list_roots(texts.complex_roots, texts.real_roots.size(), " No complex roots!");
  turn_page_beyond(LAST_ROW_BEFORE_FACTORS);
  PrintFile.write_text("\n Decomposition:\n ", texts.product);
  end_block();
}

}  // namespace

// The helpers write to the shared PrintFile, so it is opened before the first of them and closed
// after the last block. The choice between the numerator alone and a decomposition affects the
// first block; roots and integral follow in both cases.
void show_rational_results(const TypedFunction& typed, const RationalFunction& function,
                           Listing listing) {
  // Without a printer or a file, the listing goes to the screen.
  open_listing(listing);
  open_page();
  // A page leaves its last row free, so nothing is written where the menu will stand.
  set_text_window(1, 1, TEXT_COLUMNS, MENU_ROW);

  PrintFile.write_line();
  if (ParametersUsed) PrintFile.write_line(parameter_text(" p=", " q=", " "));
  if (function.numerator_alone) {
    list_polynomial(typed, function.numerator);
  } else {
    list_decomposition(typed, function);
  }
  turn_page_beyond(LAST_ROW_BEFORE_RESULTS);
  PrintFile.write_line();
  show_roots_and_factors(function);
  PrintFile.write_text("\n Integral:\n ", antiderivative_text(function), "+C");
  end_block();
  PrintFile.close();
}

}  // namespace orvalto::rational
