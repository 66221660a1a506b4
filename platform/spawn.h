// Starting another process, for the platform layer's own use. No shell is ever involved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvalto {

// The directory that holds the running executable.
std::filesystem::path executable_directory();

bool is_executable(const std::filesystem::path& path);

struct SpawnOptions {
  // File descriptors that become the child's standard streams; -1 leaves a stream as it is.
  int input = -1;
  int output = -1;
  int errors = -1;
  bool own_process_group = false;
};

// Returns the child's process id. The child is told to end when this process ends.
std::optional<int> spawn(const std::filesystem::path& program,
                         const std::vector<std::string>& words, const SpawnOptions& options = {});

// Replaces this process by the program; returns only when that fails.
void become_program(const std::filesystem::path& program, const std::vector<std::string>& words);

// A process that a signal has ended has this plus the signal as its exit code.
inline constexpr int SIGNAL_EXIT_BASE = 128;

// How a child ended.
struct ChildEnd {
  int exit_code = 0;
  int signal = 0;

  // By a fault of its own, not because somebody asked it to end.
  bool crashed() const;
};

ChildEnd wait_for_child(int process);
// Nothing while the child runs.
std::optional<ChildEnd> poll_child(int process);

}  // namespace orvalto
