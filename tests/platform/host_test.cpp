/*
 * Starts the drive program as a child process and judges it by its exit status and by what it
 * writes. run_drive keeps commands and output in files of a scratch directory and returns once the
 * child has ended. The tests change what the child inherits, a resource limit or an environment
 * variable, before it starts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/descriptor.h"
#include "platform/spawn.h"
#include "platform/text.h"
#include "tests/support/scratch_directory.h"

namespace orvalto {
namespace {

struct DriveRun {
  ChildEnd end;
  std::string output;
};

// drive, with these settings before it, and the commands on its input.
DriveRun run_drive(const std::vector<std::string>& settings, std::string_view commands) {
  const ScratchDirectory scratch;
  write_host_file(scratch.path() / "commands", commands);
  const Descriptor input(open((scratch.path() / "commands").c_str(), O_RDONLY | O_CLOEXEC));
  const Descriptor output(
      open((scratch.path() / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  std::vector<std::string> words = settings;
  // env takes the leading NAME=value words as settings and runs the first word after them, so the
  // program must follow the settings.
  words.insert(words.end(), {PROGRAM_DIRECTORY "/drive", "orvaltoe"});
  const int process =
      spawn("/usr/bin/env", words, {.input = input.number(), .output = output.number()}).value();
  const ChildEnd end = wait_for_child(process);
  return {end, read_host_file(scratch.path() / "output")};
}

TEST(Host, AFileSizeLimitBelowTheScreenIsSaidAndEndsTheStart) {
  // As a shell leaves it: the signal ends a program that writes beyond the limit.
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Only the soft limit drops, to 307200 bytes; a lowered hard limit could not be raised again
  // without privileges.
  const rlimit small{.rlim_cur = 300 * 1024, .rlim_max = before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const DriveRun run = run_drive({}, "screen\n");
  // The limit holds for this whole test process too, so it is lifted before anything else is
  // written.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(run.end.signal, 0);
  EXPECT_EQ(run.end.exit_code, EXIT_FAILURE);
  EXPECT_TRUE(run.output.starts_with("error: cannot start \"orvaltoe\": its screen needs"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "ulimit -f")) << run.output;
}

TEST(Host, ATemporaryDirectoryThatTakesNoDirectoryGivesWayToTmp) {
  for (const char* unusable : {"TMPDIR=/proc", "TMPDIR=/dev/null", "TMPDIR=/nowhere"}) {
    const DriveRun run = run_drive({unusable}, "screen\n");
    EXPECT_EQ(run.end.exit_code, EXIT_SUCCESS) << unusable;
    EXPECT_EQ(run.output, "graphics\nok\n") << unusable;
  }
}

}  // namespace
}  // namespace orvalto
