#include "platform/process.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/display.h"
#include "platform/paths.h"
#include "platform/spawn.h"

namespace orvalto {
namespace {

constexpr const char* WINDOW_PROGRAM = "orvalto-window";

std::vector<std::string> command_line_words;
std::string exchange_file_on_host;

// The host tidies up, but it may have been killed outright; then this signal is how we learn it.
void tidy_up_and_end(int signal) {
  unlink(exchange_file_on_host.c_str());
  rmdir(display().private_directory.data());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

[[noreturn]] void run_in_window() {
  std::error_code ignored;
  std::vector<std::string> words = command_line_words;
  words.insert(words.begin(), std::filesystem::read_symlink("/proc/self/exe", ignored));
  become_program(executable_directory() / WINDOW_PROGRAM, words);
  std::fprintf(stderr, "Orvalto: %s is missing beside this program.\n", WINDOW_PROGRAM);
  halt_program(EXIT_FAILURE);
}

// "ODEWORK.exe" is `odework`; a program that somebody else supplies may also keep its whole name.
std::filesystem::path program_beside_us(std::string_view name) {
  const std::filesystem::path whole =
      executable_directory() / std::filesystem::path(lower_case(name)).filename();
  std::filesystem::path bare = whole;
  bare.replace_extension();
  return is_executable(bare) ? bare : whole;
}

std::vector<std::string> split_words(std::string_view command_line) {
  std::istringstream stream(to_utf8(command_line));
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

}  // namespace

void start_runtime(int argc, char** argv) {
  if (argc > 0) command_line_words.assign(argv + 1, argv + argc);
  if (!attach_display()) run_in_window();
  exchange_file_on_host = host_exchange_file();
  std::signal(SIGTERM, tidy_up_and_end);
  // A write beyond a file size limit is to fail like any other, not to end the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

void halt_program(int exit_code) {
  std::exit(exit_code);
}

std::string command_line_word(int n) {
  if (n < 1 || n > std::ssize(command_line_words)) return {};
  return from_utf8(command_line_words[n - 1]);
}

bool exec_program(std::string_view name, std::string_view command_line) {
  Display& shared = display();
  const bool graphics_was_on = shared.graphics_on;
  const auto child = spawn(program_beside_us(name), split_words(command_line));
  if (!child) return false;
  const ChildEnd end = wait_for_child(*child);
  shared.graphics_on = graphics_was_on;
  if (end.crashed()) {
    shared.crashed = true;
    return false;
  }
  // Asking one of the programs to end asks them all.
  if (end.signal != 0) std::raise(SIGTERM);
  return true;
}

}  // namespace orvalto
