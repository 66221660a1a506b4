#pragma once

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

// How the user is told to wait for the first solution: by a blinking notice at the right, or by a
// line at the cursor, which that solution replaces.
enum class FirstNotice : bool { Blinking, ThankYou };

// Lists the solutions below the cursor as they are found, page by page, and ends with a closing
// line. ESC breaks the search off; at the end of a page any key turns it.
void find_all_solutions(const Puzzle& puzzle, FirstNotice notice);

}  // namespace orvalto::puzzles
