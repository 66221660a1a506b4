/*
 * Exercises the DOS-style file layer against a real host directory: drive letters, backslashes and
 * names in any case on one side, host files on the other. Each test gets its own scratch directory
 * as drive H:, creates files directly on the host and then reaches them through the layer, or the
 * reverse. Some tests change process-wide state such as HOME, PATH or the file size limit, and the
 * later steps depend on that.
 */
#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <set>

#include "platform/printer.h"
#include "platform/text.h"
#include "tests/support/scratch_directory.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// The scratch directory is drive H: and the current directory.
class Files : public testing::Test {
 protected:
  // HOME has to be set before the change to H:, which is mapped to it. home_ already exists here,
  // since members are constructed before the body runs.
  Files() {
    setenv("HOME", home_.path().c_str(), 1);
    EXPECT_TRUE(change_directory("H:\\"));
  }

  fs::path host(const std::string& name) const { return home_.path() / name; }

  // Turns every error into one marker text, so tests can compare contents directly.
  static std::string read(std::string_view path) {
    std::string bytes;
    return read_file(path, bytes) == FileError::None ? bytes : "(unreadable)";
  }

  static std::vector<std::string> names_in(std::string_view path) {
    std::vector<DirectoryEntry> entries;
    EXPECT_EQ(read_directory(path, entries), FileError::None);
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
  }

  ScratchDirectory home_;
};

TEST_F(Files, NamesMatchWithoutRegardToCaseAndAnExactOneWins) {
  write_host_file(host("My.Work/Ärger.fkt"), "one");
  write_host_file(host("My.Work/f"), "small");
  write_host_file(host("My.Work/F"), "capital");
  EXPECT_EQ(read("h:\\my.work\\äRGER.FKT"_cp), "one");
  EXPECT_EQ(read("my.work\\f"), "small");
  EXPECT_EQ(read("my.work\\F"), "capital");
  // Writing under another spelling must replace the existing file, not create a second one beside
  // it.
  EXPECT_EQ(write_file("MY.WORK\\ärger.fkt"_cp, "two"), FileError::None);
  EXPECT_EQ(read_host_file(host("My.Work/Ärger.fkt")), "two");
}

TEST_F(Files, EveryListedNameLeadsBackToItsFile) {
  const std::set<std::string> names = {"数学.fkt", "a\\b", "what?41", "c:d", "\xff\xfe", "π \n"};
  // Each file holds its host name, so reading through the listed names must give back exactly this
  // set, even for names the code page cannot show.
  for (const std::string& name : names) write_host_file(host(name), name);
  std::set<std::string> contents;
  for (const std::string& shown : names_in("")) contents.insert(read(shown));
  EXPECT_EQ(contents, names);
  // ?2F looks like an escaped slash; it must not lead out of the directory.
  EXPECT_EQ(write_file("..?2Fescaped", "x"), FileError::NotFound);
}

TEST_F(Files, DrivesKeepTheirDirectoriesAndEndAtTheirRoots) {
  write_host_file(host("b/.hidden"), "");
  write_host_file(host("A"), "");
  write_host_file(host("C"), "");
  EXPECT_THAT(names_in(""), ElementsAre("A", "b", "C"));
  EXPECT_THAT(names_in("b"), ElementsAre(".", ".."));
  // Surplus ".." steps stop at the root, so this ends in H:\b. Drive H: keeps that directory while
  // C: is current, and a bare "h:" returns to it.
  EXPECT_TRUE(change_directory("..\\..\\B"));
  EXPECT_TRUE(change_directory("C:\\"));
  EXPECT_EQ(get_current_dir(), "C:\\");
  for (const char* bad : {"D:", "H:\\A", "H:\\missing"}) EXPECT_FALSE(change_directory(bad)) << bad;
  EXPECT_TRUE(change_directory("h:"));
  EXPECT_EQ(get_current_dir(), "H:\\b");
  EXPECT_FALSE(file_exists("") || file_exists("H:\\b"));
}

TEST_F(Files, AFailedWriteIsReportedAndLeavesTheOldFile) {
  write_host_file(host("f"), "old");
  // Exceeding the size limit would otherwise kill the process; with the signal ignored, the write
  // fails with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const rlimit tiny{.rlim_cur = 100, .rlim_max = before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  const FileError error = write_file("f", std::string(1000, 'x'));
  // Restored before the checks, so that the test's own output is not limited.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(error, FileError::Failed);
  EXPECT_EQ(read("f"), "old");
  // A single entry means that the failed write left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(home_.path()), {}), 1);
  EXPECT_EQ(write_file("missing\\f", "x"), FileError::NotFound);
}

TEST_F(Files, SavingKeepsLinksAndPermissionsAndSpecialFilesAreRefused) {
  write_host_file(host("real"), "old");
  fs::permissions(host("real"), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real", host("link"));
  EXPECT_EQ(write_file("link", "new"), FileError::None);
  EXPECT_EQ(read_host_file(host("real")), "new");
  EXPECT_EQ(fs::status(host("real")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // A link to a file that is not there yet makes that file, and a loop of links stays as it is.
  fs::create_directory(host("sub"));
  // The target is relative to sub, where this link lies. Writing through outer must therefore
  // create "new" in the scratch directory, not one level above it.
  fs::create_symlink("../new", host("sub/dangling"));
  fs::create_symlink("sub/dangling", host("outer"));
  EXPECT_EQ(write_file("outer", "made"), FileError::None);
  EXPECT_EQ(read_host_file(host("new")), "made");
  EXPECT_TRUE(fs::is_symlink(host("outer")) && fs::is_symlink(host("sub/dangling")));
  fs::create_symlink("loop", host("loop"));
  EXPECT_EQ(write_file("loop", "x"), FileError::Failed);
  EXPECT_TRUE(fs::is_symlink(host("loop")));

  // Opening a pipe that has no writer could block forever, so it has to be recognised and refused
  // beforehand.
  mkfifo(host("pipe").c_str(), 0600);
  EXPECT_EQ(read("pipe"), "(unreadable)");
  EXPECT_EQ(write_file("pipe", "x"), FileError::AccessDenied);
}

TEST_F(Files, ThePrinterIsReadyOnlyWithLpAndADefault) {
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string path_before = std::getenv("PATH");
  // With only the scratch directory on the path, the scripts written below stand in for lp and
  // lpstat.
  setenv("PATH", home_.path().c_str(), 1);
  EXPECT_FALSE(printer_ready());
  write_host_script(host("lp"), "cat >\"$HOME/paper\"");
  write_host_script(host("lpstat"), "echo no system default destination");
  EXPECT_FALSE(printer_ready());
  write_host_script(host("lpstat"), "echo system default destination: laser");
  EXPECT_TRUE(printer_ready());
  EXPECT_TRUE(print_job("√2\n"));
  EXPECT_EQ(read_host_file(host("paper")), "√2\n");
  write_host_script(host("lp"), "exit 1");
  EXPECT_FALSE(print_job("x"));
  setenv("PATH", path_before.c_str(), 1);
}

}  // namespace
}  // namespace orvalto
