// Starting and ending programs.
#pragma once

#include <string>
#include <string_view>

namespace orvalto {

// The first call of every main. A program that was started without a screen opens the window and
// runs itself in it. (Tests and benchmarks do not call it and get a screen that nobody shows.)
void start_runtime(int argc, char** argv);

[[noreturn]] void halt_program(int exit_code);

// The n-th word of the command line, from 1; empty when there is none.
std::string command_line_word(int n);

// Runs a program on the same screen and waits for its end. "ODEWORK.exe" names `odework` in the
// directory of the running executable; the command line is split at blanks and no shell sees it.
// False when it could not be started or crashed.
bool exec_program(std::string_view name, std::string_view command_line = {});

}  // namespace orvalto
