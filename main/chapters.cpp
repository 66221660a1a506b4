/*
 * Pairs the captions of the main menu with the functions that carry them out. Some chapters are
 * called directly, while others and the documentation start a program of their own through
 * exec_program. Quit has no function, and that null pointer is what ends the menu loop.
 */
#include "main/chapters.h"

#include "chapters/interp/chapter.h"
#include "chapters/linalg/algebra/chapter.h"
#include "chapters/linalg/programming/chapter.h"
#include "chapters/linalg/transport/chapter.h"
#include "chapters/manyvar/chapter.h"
#include "chapters/onevar/rational/chapter.h"
#include "chapters/onevar/real/chapter.h"
#include "chapters/puzzles/chapter.h"
#include "kit/screen/screen.h"
#include "platform/process.h"

namespace orvalto {
namespace {

void run_child_program(std::string_view name) {
  write_text("\n Loading .. ");
  exec_program(name);
}

void show_documentation() {
  const HiddenCursor hidden;
  exec_program("contents.com");
  press_any_key();
}

}  // namespace

// The position is the item number from 1, so moving an entry also shifts what FIRST_HIGHLIGHT and
// show_chapter_info refer to.
const std::array<MainMenuEntry, MAIN_MENU_SIZE> MAIN_MENU = {{
    {"Linear algebra", run_linear_algebra},
    {"Linear programming", run_linear_programming},
    {"Transport optimization", run_transport_chapter},
    {"Complex functions", [] { run_child_program("ZETAWORK.exe"); }},
    {"Rational functions", run_rational_functions},
    {"Real functions", real_functions_chapter},
    {"Differential equations", [] { run_child_program("ODEWORK.exe"); }},
    {"Interpolation", run_interpolation},
    {"Many variables", several_variables_chapter},
    {"Number puzzles", run_number_puzzles},
    {"Info", show_documentation},
    {"Quit", nullptr},
}};

}  // namespace orvalto
