#pragma once

namespace orvalto {

// Real functions of one variable: runs the chapter's menu until the user quits it.
void real_functions_chapter();

}  // namespace orvalto
