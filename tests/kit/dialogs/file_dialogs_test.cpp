// The dialogs of file_probe.cpp, through the real chooser.
#include <gmock/gmock.h>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Must equal the text that file_probe saves on the key s.
constexpr std::string_view SAVED = "x;sin(x);";

// The existing file holds "old", so a refused overwrite can be told from one that went through.
TEST(FileDialogs, SavingForcesTheExtensionAndAsksBeforeOverwriting) {
  Journey journey("file_probe");
  journey.run("type s");
  journey.save_as("data.txt");
  journey.run("expect Ready");
  EXPECT_EQ(journey.read_file("data.fkt"), SAVED);
  EXPECT_FALSE(journey.has_file("data.txt"));

  journey.write_file("data.fkt", "old");
  journey.run("type s");
  journey.pick_file("data.fkt");
  // The q answers nothing, so the question stays open until the n. Later DATA has to find data.fkt
  // despite its capitals, and a capital Y counts as yes.
  journey.run(R"(
    expect already exists. Overwrite (y/n)?
    type qn
    expect Cancelled
    type s)");
  EXPECT_EQ(journey.read_file("data.fkt"), "old");
  journey.save_as("DATA");
  journey.run("type Y\nexpect Ready");
  EXPECT_EQ(journey.read_file("data.fkt"), SAVED);
}

// The outer name has 98 characters and the inner one 155, so the path to g.fkt takes 260 even
// before the journey's own directory is added. The dot and the blank in the outer name must
// neither pass for an extension nor cut the path.
TEST(FileDialogs, ADeepPathIsNeverShortened) {
  Journey journey("file_probe");
  const std::string outer = "my.work " + std::string(90, 'a');
  const std::string inner = "inner" + std::string(150, 'b');
  fs::create_directories(journey.directory() / outer / inner);
  journey.write_file(outer + "/f.fkt", "old");
  journey.run("type s\nchoose my.work");
  journey.save_as("f");
  journey.run("expect Overwrite (y/n)?\ntype y");
  EXPECT_EQ(journey.read_file(outer + "/f.fkt"), SAVED);

  journey.run("type s\nchoose my.work\nchoose inner");
  journey.save_as("g");
  journey.run("expect The path is too long\nchoose Cancel\nexpect Cancelled");
  // An empty directory shows that nothing was written under a shortened name either.
  EXPECT_TRUE(fs::is_empty(journey.directory() / outer / inner));
}

TEST(FileDialogs, AFileThatCannotBeWrittenIsReported) {
  Journey journey("file_probe");
  // A directory of the same name makes the file impossible to write, whatever the user's rights
  // are.
  fs::create_directory(journey.directory() / "taken.fkt");
  journey.run("type s");
  journey.save_as("taken");
  journey.run("expect Invalid file name!\nkey Space\nexpect WriteFailed");

  // Here the write itself fails, long after the name was accepted.
  journey.run("type w");
  journey.save_as("late");
  journey.run("expect computing");
  // Choosing a name must not leave a file behind. The next step relies on this as well, since a
  // directory cannot be created where a file already stands.
  EXPECT_FALSE(journey.has_file("late.fkt"));
  fs::create_directory(journey.directory() / "late.fkt");
  journey.run("key Space\nexpect Invalid file name!\nkey Space\nexpect WriteFailed");
}

// The file vanishes between being chosen and being confirmed, so the chooser accepts it and only
// the reading fails.
TEST(FileDialogs, AFileThatCannotBeReadIsReported) {
  Journey journey("file_probe");
  journey.write_file("gone.fkt", "x;");
  journey.run("type l\nchoose gone.fkt");
  fs::remove(journey.directory() / "gone.fkt");
  journey.run("choose OK\nexpect The file cannot be read!\nkey Space\nexpect ReadFailed");
}

// A point takes 12 bytes, so 36 bytes are three points, while 35 end inside the third. The probe
// allows two points, hence the warning and the "kept 2".
TEST(FileDialogs, PointFilesAreCountedAndTruncatedOnesRefused) {
  Journey journey("file_probe");
  journey.write_file("three.dat", std::string(36, '\0'));
  journey.write_file("cut.dat", std::string(35, '\0'));
  journey.run("type p");
  journey.pick_file("three.dat");
  journey.run(R"(
    expect Warning! Only the first 2 points will be considered!
    expect 3 points.
    key Space
    expect kept 2
    type p)");
  journey.pick_file("cut.dat");
  journey.run("expect Wrong format of data!\nkey Space\nexpect ReadFailed");
}

TEST(Listings, ReachATextFile) {
  Journey journey("file_probe");
  journey.run("type r\nexpect Do you prefer to save the data as a text file (y/n)?\ntype y");
  journey.save_as("roots");
  // The probe now waits with its listing still open. The heading must not be on the screen, as the
  // listing goes to the file; the file is read only after the Space that lets the probe close it.
  EXPECT_FALSE(journey.shows("ROOTS"));
  journey.run("key Space\nexpect Ready");
  // The beginning of the row fills 5 columns, √ and π counting one each, and 6 blanks bring y to
  // column 12. Lines end in CR LF here but in a bare LF on the printer.
  EXPECT_EQ(journey.read_file("roots.txt"), " ROOTS:\r\n x=√π      y=0\r\n");
}

TEST(Listings, ReachThePrinter) {
  Journey journey("file_probe");
  journey.attach_printer();
  journey.run("type rn\nkey Space\nexpect Ready");
  EXPECT_EQ(journey.printed(), " ROOTS:\n x=√π      y=0\n");
}

// With no printer attached, or with the file chooser cancelled, the listing still appears on the
// screen, yet the status names the reason and not success.
TEST(Listings, FallBackToTheScreen) {
  Journey journey("file_probe");
  journey.run(R"(
    type rn
    expect The printer is not ready!
    key Space
    expect x=√π      y=0
    key Space
    expect PrinterNotReady
    type ry
    choose Cancel
    expect x=√π      y=0
    key Space
    expect Cancelled)");
}

// In both halves the target is spoilt while the probe waits between its last line and close(), so
// the failure can only come out at the closing.
TEST(Listings, AFailureAtTheEndIsReported) {
  Journey journey("file_probe");
  journey.run("type ry");
  journey.save_as("roots");
  fs::create_directory(journey.directory() / "roots.txt");
  journey.run("key Space\nexpect Invalid file name!\nkey Space\nexpect WriteFailed");

  journey.attach_printer();
  // Waiting for "listed" makes sure that the printer was accepted before its command disappears.
  journey.run("type rn\nexpect listed");
  fs::remove(journey.directory() / "../bin/lp");
  journey.run("key Space\nexpect could not be printed!\nkey Space\nexpect PrinterNotReady");
}

// Each row of the table begins with <i> and ends with [i]. A row counts only when both marks stand
// on the same page, so one that is split between two pages has to be shown again in full.
TEST(Listings, EveryLineIsSeenWholeOnSomePage) {
  Journey journey("file_probe");
  journey.run("type t");
  int next = 1;
  // The limit of 10 pages ends the test even if the probe goes on asking for a key.
  for (int pages = 0; pages < 10 && journey.shows("PRESS ANY KEY"); ++pages) {
    const std::string page = journey.screen();
    const int first = next;
    while (contains(page, concat('<', next, '>')) && contains(page, concat('[', next, ']'))) ++next;
    // A page that brings no new whole row would mean that the listing is stuck or has skipped one.
    EXPECT_GT(next, first) << page;
    journey.run("key Space");
  }
  // After row 40 has been seen, next stands at 41.
  EXPECT_EQ(next, 41);
}

TEST(DirectoryListing, GoesPageByPage) {
  Journey journey("file_probe");
  fs::create_directory(journey.directory() / "my files");
  // Numbers from 10 to 59 have two digits each, so no name is the beginning of another and a
  // search for " f10" cannot be met by a different file. The five characters written give the size
  // 5 in the listing.
  for (int i = 10; i < 60; ++i) journey.write_file(concat("my files/f", i), "12345");
  journey.run("type dmy filez\nkey Backspace\ntype s\nkey Enter\nexpect 5  f10");
  std::string pages;
  for (int page = 0; page < 3; ++page) {
    pages += journey.screen();
    journey.run("expect PRESS ANY KEY\nkey Space");
  }
  for (int i = 10; i < 60; ++i) EXPECT_THAT(pages, HasSubstr(concat(" f", i)));

  // Esc at the first page drops the remaining ones. An empty name, as in the next run, lists the
  // current directory.
  journey.run("type dmy files\nkey Enter\nkey Esc");
  EXPECT_FALSE(journey.shows("PRESS ANY KEY"));
  journey.run("type d\nkey Enter\nexpect <DIR>  my files");
}

// Either wrong reading of the name would show: a listing of x would put "keep" on the screen, and
// a shell would delete the directory.
TEST(DirectoryListing, TheNameIsNeverACommand) {
  Journey journey("file_probe");
  fs::create_directory(journey.directory() / "x");
  journey.write_file("x/keep", "1");
  journey.run("type dx; rm -rf x\nkey Enter\nexpect Directory not found!");
  EXPECT_THAT(journey.screen(), Not(HasSubstr("keep")));
  EXPECT_TRUE(journey.has_file("x/keep"));
}

}  // namespace
}  // namespace orvalto
