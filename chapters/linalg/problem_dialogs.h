// What the three linear chapters ask alike. Each takes a first problem and then stays in the result
// menu:
//
//   if (!input_problem(problem)) return;
//   repeat_result_menu([&](ResultAction action) { carry_out(problem, action); });
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "kit/dialogs/parameters.h"
#include "kit/dialogs/shared_menus.h"
#include "kit/screen/menu.h"

namespace orvalto::linalg {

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

}  // namespace orvalto::linalg
