/*
 * Talks to a child `drive` over two pipes: one command line goes down, and reply lines come up
 * until "ok" or a line that starts with "error: ". The first send() starts the child. Commands
 * given through run() stop for good at the first failure, while shows() goes to send() directly
 * and leaves that state alone. The destructor ends the child and then checks what it left behind.
 */
#include "tests/support/journey.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <sstream>

#include "platform/descriptor.h"
#include "platform/spawn.h"
#include "platform/text.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;

// A last line without a newline is dropped: end of file gives nullopt, which send() takes as a
// failed command.
std::optional<std::string> read_line(std::FILE* stream) {
  std::string line;
  for (int c = std::fgetc(stream); c != '\n'; c = std::fgetc(stream)) {
    if (c == EOF) return std::nullopt;
    line += static_cast<char>(c);
  }
  return line;
}

}  // namespace

// directory_ is built from root_, so root_ must stay declared before it.
Journey::Journey(std::string_view command_line)
    : command_line_(command_line), directory_(root_.path() / "work") {
  for (const char* name : {"work", "home", "bin", "tmp"}) fs::create_directory(root_.path() / name);
}

Journey::~Journey() {
  if (process_ < 0) return;
  // Closed before the wait, since this gives the child its end of input; otherwise both sides
  // could wait for each other. The reply pipe stays open until the child has ended, so it can
  // still write.
  std::fclose(commands_);
  const ChildEnd end = wait_for_child(process_);
  std::fclose(replies_);
  // drive also ends with a failure after a command that failed, which is reported already.
  const std::string errors = read_host_file(root_.path() / "errors");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(end.signal, 0);
  EXPECT_TRUE(fs::is_empty(root_.path() / "tmp")) << "temporary files were left behind";
}

void Journey::start() {
  const std::string root = root_.path();
  // PATH names only the scratch "bin", so a program looked up there is found only if the test put
  // it there.
  std::vector<std::string> words = {
      "--chdir=" + directory_.string(), "HOME=" + root + "/home", "PATH=" + root + "/bin",
      "TMPDIR=" + root + "/tmp",        "ORVALTO_SEED=1",         PROGRAM_DIRECTORY "/drive"};
  std::istringstream command_line(command_line_);
  for (std::string word; command_line >> word;) words.push_back(word);

  std::array<int, 2> down{};
  std::array<int, 2> up{};
  // Close-on-exec keeps our ends out of the child. If it held a copy of the write end of its own
  // input, it would never see the end of that input.
  ASSERT_TRUE(pipe2(down.data(), O_CLOEXEC) == 0 && pipe2(up.data(), O_CLOEXEC) == 0);
  const Descriptor input(down[0]);
  const Descriptor output(up[1]);
  const Descriptor errors(open((root + "/errors").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  commands_ = fdopen(down[1], "w");
  replies_ = fdopen(up[0], "r");
  // Writing to a child that has ended must not kill the test; the read that follows meets end of
  // file and reports the failure instead.
  std::signal(SIGPIPE, SIG_IGN);
  process_ = spawn("/usr/bin/env", words,
                   {.input = input.number(), .output = output.number(), .errors = errors.number()})
                 .value();
}

Journey::Reply Journey::send(std::string_view command) {
  if (process_ < 0) start();
  std::fputs(concat(command, '\n').c_str(), commands_);
  // The command must leave the buffer before the reply is awaited, or neither side would go on.
  std::fflush(commands_);
  std::string text;
  while (const auto line = read_line(replies_)) {
    if (*line == "ok") return {true, text};
    text += *line + '\n';
    if (line->starts_with("error: ")) break;
  }
  return {false, text};
}

std::string Journey::run(std::string_view commands) {
  std::istringstream lines{std::string(commands)};
  std::string printed;
  // failed_ outlasts the call, so later calls to run() and the helpers built on it send nothing
  // and return an empty text.
  for (std::string line; !failed_ && std::getline(lines, line);) {
    if (trimmed(line).empty()) continue;
    const Reply reply = send(line);
    printed += reply.text;
    failed_ = !reply.ok;
    if (failed_) ADD_FAILURE() << "> " << trimmed(line) << '\n' << reply.text;
  }
  return printed;
}

void Journey::enter(std::string_view main_menu_item) {
  run(concat("key Enter\nchoose ", main_menu_item));
}

void Journey::answer(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) run(concat("type ", text, "\nkey Enter"));
}

void Journey::save_as(std::string_view name) {
  run(concat("choose New file name\ntype ", name, "\nkey Enter\nchoose OK"));
}

void Journey::pick_file(std::string_view name) {
  run(concat("choose ", name, "\nchoose OK"));
}

std::string Journey::screen() {
  return run("screen");
}

bool Journey::shows(std::string_view text) {
  return send(concat("expect ", text)).ok;
}

void Journey::write_file(const std::string& name, std::string_view bytes) const {
  write_host_file(directory_ / name, bytes);
}

std::string Journey::read_file(const std::string& name) const {
  return read_host_file(directory_ / name);
}

bool Journey::has_file(const std::string& name) const {
  return fs::exists(directory_ / name);
}

void Journey::attach_printer() const {
  // HOME is the scratch "home", so the path leads to the file "paper" beside it, which printed()
  // reads. Appending collects several print jobs.
  write_host_script(root_.path() / "bin/lp", "cat >>\"$HOME/../paper\"");
}

std::string Journey::printed() const {
  return read_host_file(root_.path() / "paper");
}

}  // namespace orvalto
