#pragma once

namespace orvalto {

// Number puzzles: runs the chapter's menu until the user quits it.
void run_number_puzzles();

}  // namespace orvalto
