/*
 * Starts programs by fork and execv and reports how they ended. What can be refused early is
 * refused in the parent; a failure after the fork shows only as an exit code when the child is
 * waited for. A caller that gets a process number from spawn collects its end through
 * wait_for_child or poll_child, which share reap.
 */
#include "platform/spawn.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace orvalto {
namespace {

// Also the exit code reported when waitpid itself fails, so the two cases look alike to the
// caller.
constexpr int CANNOT_EXECUTE = 127;

// The list that execv takes; it points into the arguments.
std::vector<char*> argument_list(const std::filesystem::path& program,
                                 const std::vector<std::string>& words) {
  // The pointers hold only while program and words live unchanged, and execv needs the closing
  // null.
  std::vector<char*> list = {const_cast<char*>(program.c_str())};
  for (const std::string& word : words) list.push_back(const_cast<char*>(word.c_str()));
  list.push_back(nullptr);
  return list;
}

void prepare_child(int parent, const SpawnOptions& options) {
  // Whoever started us may have ignored or blocked the signal by which the child is ended.
  std::signal(SIGTERM, SIG_DFL);
  // The signal mask outlives execv, so it is emptied here.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died before prctl took effect, no signal will come; a changed parent number
  // reveals that.
  if (getppid() != parent) _exit(CANNOT_EXECUTE);
  if (options.own_process_group) setpgid(0, 0);
  // A negative number leaves the inherited stream. The copy that dup2 makes is not close-on-exec,
  // so it stays open in the new program even if the original closes.
  if (options.input >= 0) dup2(options.input, STDIN_FILENO);
  if (options.output >= 0) dup2(options.output, STDOUT_FILENO);
  if (options.errors >= 0) dup2(options.errors, STDERR_FILENO);
}

std::optional<ChildEnd> reap(int process, int flags) {
  int status = 0;
  const int reaped = TEMP_FAILURE_RETRY(waitpid(process, &status, flags));
  // Zero comes only with WNOHANG, while the child is still running.
  if (reaped == 0) return std::nullopt;
  if (reaped < 0) return ChildEnd{.exit_code = CANNOT_EXECUTE};
  if (!WIFSIGNALED(status)) return ChildEnd{.exit_code = WEXITSTATUS(status)};
  return ChildEnd{.exit_code = SIGNAL_EXIT_BASE + WTERMSIG(status), .signal = WTERMSIG(status)};
}

}  // namespace

std::filesystem::path executable_directory() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

bool is_executable(const std::filesystem::path& path) {
  std::error_code ignored;
  // The type is tested as well, because directories commonly have the execute permission too.
  return std::filesystem::is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

std::optional<int> spawn(const std::filesystem::path& program,
                         const std::vector<std::string>& words, const SpawnOptions& options) {
  if (!is_executable(program)) return std::nullopt;
  // An inherited "ignore" would make the child's exit status vanish.
  struct sigaction on_child {};
  sigaction(SIGCHLD, nullptr, &on_child);
  if (on_child.sa_handler == SIG_IGN) std::signal(SIGCHLD, SIG_DFL);

  const std::vector<char*> arguments = argument_list(program, words);
  // Taken before the fork, so that the child can compare it with getppid.
  const int parent = getpid();
  const int child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    prepare_child(parent, options);
    execv(program.c_str(), arguments.data());
    // Unlike exit, this runs no exit handlers and does not write out stdio buffers copied from the
    // parent.
    _exit(CANNOT_EXECUTE);
  }
  // Both sides do it, so the group exists whichever of them runs first.
  if (options.own_process_group) setpgid(child, child);
  return child;
}

void become_program(const std::filesystem::path& program, const std::vector<std::string>& words) {
  // Comes back only if the program could not be started.
  execv(program.c_str(), argument_list(program, words).data());
}

bool ChildEnd::crashed() const {
  // Signal 0 means that the child exited by itself, whatever its exit code; the others are ways of
  // asking or forcing a program to end. A SIGSEGV or SIGABRT counts as a crash.
  for (const int request : {0, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGKILL}) {
    if (signal == request) return false;
  }
  return true;
}

ChildEnd wait_for_child(int process) {
  return reap(process, 0).value_or(ChildEnd{});
}

std::optional<ChildEnd> poll_child(int process) {
  // Once this has given an end, the child is gone: asking again makes waitpid fail and gives
  // CANNOT_EXECUTE.
  return reap(process, WNOHANG);
}

}  // namespace orvalto
