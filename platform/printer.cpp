#include "platform/printer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/descriptor.h"
#include "platform/spawn.h"

namespace orvalto {
namespace {

// Relative entries of PATH are passed over: the working directory supplies no programs.
std::optional<std::filesystem::path> find_lp() {
  const char* variable = std::getenv("PATH");
  std::istringstream directories(variable != nullptr ? variable : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path lp = std::filesystem::path(directory) / "lp";
    if (lp.is_absolute() && is_executable(lp)) return lp;
  }
  return std::nullopt;
}

// What the program printed, when it succeeded. Files in memory stand in for pipes, so neither side
// can block the other.
std::optional<std::string> run_filter(const std::filesystem::path& program,
                                      const std::vector<std::string>& words,
                                      std::string_view input) {
  constexpr std::size_t MAX_ANSWER = 4096;
  const Descriptor in(memfd_create("input", MFD_CLOEXEC));
  const Descriptor out(memfd_create("output", MFD_CLOEXEC));
  if (!in.is_open() || !out.is_open() || !in.write_all(input)) return std::nullopt;
  lseek(in.number(), 0, SEEK_SET);
  const auto child =
      spawn(program, words, {.input = in.number(), .output = out.number(), .errors = out.number()});
  if (!child || wait_for_child(*child).exit_code != 0) return std::nullopt;
  lseek(out.number(), 0, SEEK_SET);
  std::string answer;
  if (!out.read_all(answer, MAX_ANSWER)) return std::nullopt;
  return answer;
}

}  // namespace

bool printer_ready() {
  const auto lp = find_lp();
  if (!lp) return false;
  // Without its companion only the job itself can tell.
  const std::filesystem::path lpstat = lp->parent_path() / "lpstat";
  if (!is_executable(lpstat)) return true;
  // "system default destination: NAME" has its colon in every language; the denial has none.
  const auto answer = run_filter(lpstat, {"-d"}, {});
  return answer && answer->find(':') != std::string::npos && !answer->starts_with("lpstat:");
}

bool print_job(std::string_view utf8) {
  const auto lp = find_lp();
  return lp && run_filter(*lp, {}, utf8);
}

}  // namespace orvalto
