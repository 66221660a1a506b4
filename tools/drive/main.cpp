// drive PROGRAM [WORD...]: runs a program without a window and works it by the commands on stdin,
// one a line. Each is answered by its output and a line "ok" or "error: REASON".
#include <cstdlib>
#include <iostream>

#include "tools/drive/commands.h"

int main(int argc, char** argv) {
  using namespace orvalto;
  using namespace orvalto::drive;
  if (argc < 2) {
    std::cerr << "usage: drive PROGRAM [WORD...]\n";
    return EXIT_FAILURE;
  }
  // A sanitizer's report must count as a crash, in a child program too.
  setenv("ASAN_OPTIONS", "abort_on_error=1", 0);
  setenv("UBSAN_OPTIONS", "abort_on_error=1:print_stacktrace=1", 0);

  Driver driver;
  if (const Failure failure = driver.start(argv[1], {argv + 2, argv + argc})) {
    std::cout << "error: " << *failure << '\n';
    return EXIT_FAILURE;
  }
  bool all_went_well = true;
  for (std::string line; Host::ending_signal() == 0 && std::getline(std::cin, line);) {
    if (line.ends_with('\r')) line.pop_back();
    line.erase(0, line.find_first_not_of(" \t"));
    std::string output;
    const Failure failure = run_command(driver, line, output);
    std::cout << output << (failure ? "error: " + *failure : "ok") << '\n' << std::flush;
    all_went_well = all_went_well && !failure;
  }
  if (Host::ending_signal() != 0) return SIGNAL_EXIT_BASE + Host::ending_signal();
  if (driver.host().any_program_crashed()) {
    std::cerr << "drive: a program crashed\n";
    return EXIT_FAILURE;
  }
  return all_went_well ? EXIT_SUCCESS : EXIT_FAILURE;
}
