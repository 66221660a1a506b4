// What the three linear chapters ask alike. Each takes a first problem and then stays in the result
// menu:
//
//   if (!input_problem(problem)) return;
//   repeat_result_menu([&](ResultAction action) { carry_out(problem, action); });
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/shared_menus.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg {

inline constexpr std::string_view NUMBER_DOMAIN_MESSAGE = " The allowed number domain was left!";

// Hands every choice of the result menu to the chapter, until Quit.
void repeat_result_menu(const std::function<void(ResultAction)>& carry_out);

// The menu that a problem begins with: a box between these screen columns, with a caption on every
// other row. Returns the number of the choice, from 1, and leaves an empty page.
int select_problem_source(std::span<const std::string_view> captions, int left, int right,
                          int start);

// A menu of one row and `width` columns at the cursor, which must be in the whole screen's window.
// Afterwards the menu is gone and the cursor is back.
int select_at_cursor(std::span<const MenuItem> items, int width, int start);

// Makes `used` the parameters in use, and asks for those of them whose values are not `known`.
void adopt_parameters(ParameterSet used, ParameterSet known = {});

// Shows the values of the parameters in use and asks for new ones.
void ask_changed_parameters();

// Asks at the cursor, in this colour, and takes the line away again. Only Y is a yes.
bool ask_whether(std::string_view question, Colour colour = text_colour());

// Says that a row has outgrown the length of a text, and waits for a key.
void refuse_long_expressions();

// Has `list` write to PrintFile: on an empty page, where the listing stays, or to the print target
// of the user's choice, if that is ready.
void write_listing(Listing listing, const std::function<void()>& list);

// The problem in a file of the user's choice, on an empty page. A file that `decode` refuses is
// answered with the message.
template <typename Problem>
std::optional<Problem> load_problem_file(std::string_view extension,
                                         std::optional<Problem> (*decode)(std::string_view),
                                         std::string_view refusal = " Wrong file!") {
  const std::optional<std::string> bytes = load_file_dialog(extension);
  open_page();
  if (!bytes) return std::nullopt;
  std::optional<Problem> problem = decode(*bytes);
  if (!problem) show_error_and_wait(refusal);
  return problem;
}

}  // namespace orvalto::linalg
