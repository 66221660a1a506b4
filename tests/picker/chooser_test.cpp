// The real chooser, started by file_probe: l loads a "fkt" file and shows its bytes, s saves one.
#include <gmock/gmock.h>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

namespace fs = std::filesystem;

// Places in the form that we ship.
constexpr std::string_view FILES_PAGE_UP = "click 342 260";
constexpr std::string_view FILES_PAGE_DOWN = "click 342 350";
// These positions are tied to the form's layout, so moving its buttons means changing them too.
constexpr std::string_view FIRST_FILE_SLOT = "click 100 232";
constexpr std::string_view LAST_FILE_SLOT = "click 100 385";

TEST(Chooser, ListsWhatMatchesWithoutRegardToCaseAndConfirmsWithEnter) {
  Journey journey("file_probe");
  for (const char* name : {"Beta.fkt", "alpha.FKT", ".hidden.fkt", "other.dat"}) {
    // Each file contains its own name, so the text in "loaded [...]" tells which one was opened.
    journey.write_file(name, name);
  }
  journey.run("type l\nexpect Choose a file name and confirm.\nexpect Beta.fkt");
  for (const char* text : {"hidden", "other.dat", "New file name"}) {
    EXPECT_FALSE(journey.shows(text)) << text;
  }
  // Sorting by bytes would put Beta first; ignoring case, the first slot holds alpha.FKT.
  journey.run(FIRST_FILE_SLOT);
  journey.run("key Tab Up Enter\nexpect loaded [alpha.FKT]");
}

TEST(Chooser, PagingDoesNotChangeTheChoice) {
  Journey journey("file_probe");
  // Ten names fit on a page and paging steps by nine. Two steps down start the page at f119, and
  // one step up starts it at f110, so f120 is out of sight when OK is chosen and must still be the
  // choice.
  for (int i = 101; i <= 125; ++i) journey.write_file(concat('f', i, ".fkt"), concat(i));
  journey.run("type l\nexpect f110.fkt");
  EXPECT_FALSE(journey.shows("f111.fkt"));
  journey.run(FILES_PAGE_DOWN);
  journey.run(FILES_PAGE_DOWN);
  journey.run("expect f125.fkt\nchoose f120.fkt");
  journey.run(FILES_PAGE_UP);
  journey.run("expect f111.fkt\nchoose OK\nexpect loaded [120]");
}

TEST(Chooser, LeavesTheCallersScreenAndDirectoryAsTheyWere) {
  Journey journey("file_probe");
  fs::create_directory(journey.directory() / "my old.work");
  journey.write_file("my old.work/a rather long name, longer than a slot.fkt", "inside");
  // Taken before the chooser starts, to compare the restored screen and the prompt's directory
  // with it.
  const std::string before = journey.screen();
  const std::string prompt = before.substr(0, before.find('>'));
  journey.run("type l\nchoose my old.work");
  journey.pick_file("a rather long name");
  EXPECT_THAT(journey.screen(), testing::StartsWith(prompt + "> loaded [inside]"));
  journey.run("type c");
  journey.run("expect " + prompt + ">");
}

TEST(Chooser, ChangesTheDrive) {
  Journey journey("file_probe");
  journey.write_file("here.fkt", "");
  // q names no drive, so the list stays. In "1h" the digit is passed over and h selects drive H:,
  // while the caller remains in C:.
  journey.run(R"(
    type s
    choose New drive
    expect New drive:
    type q
    expect here.fkt
    choose New drive
    key Home
    type 1h
    expect Directory: H:\)");
  journey.save_as("mine");
  journey.run("expect in C:\\");
  EXPECT_TRUE(journey.has_file("../home/mine.fkt"));
}

TEST(Chooser, StaysWhereItIsWhenADirectoryCannotBeEntered) {
  Journey journey("file_probe");
  fs::create_directory(journey.directory() / "vanishing");
  journey.write_file("a.fkt", "still here");
  journey.run("type l\nchoose a.fkt");
  // The directory must vanish only after the chooser has listed it. The failed change must also
  // keep a.fkt chosen.
  fs::remove(journey.directory() / "vanishing");
  journey.run("choose vanishing\nexpect Unreadable directory\nchoose OK\nexpect [still here]");
}

TEST(Chooser, AsksAgainAfterAnInvalidName) {
  Journey journey("file_probe");
  journey.write_file("graph.fkt", "old");
  journey.run(R"(
    type s
    choose graph.fkt
    choose New file name
    expect Neuer Dateiname:
    type /x
    key Enter
    expect Sorry, invalid name
    key Backspace
    type 0123456789
    key Enter
    choose OK)");
  // Backspace shortens "graph" to "grap", and the name stops at twelve characters, so the digits 8
  // and 9 are dropped.
  EXPECT_TRUE(journey.has_file("grap01234567.fkt"));
  EXPECT_EQ(journey.read_file("graph.fkt"), "old");
}

TEST(Chooser, EveryWayOfDroppingTheChoiceIsACancel) {
  const std::string ways[] = {
      "choose Cancel",
      "choose ..\nchoose OK",
      concat(LAST_FILE_SLOT, "\nexpect no file is chosen\nchoose OK"),
      "choose New file name\nrclick 5 5\nexpect no file is chosen\nchoose OK",
  };
  for (const std::string& way : ways) {
    Journey journey("file_probe");
    journey.write_file("a.fkt", "old");
    journey.run("type s\nchoose a.fkt\n" + way + "\nexpect Cancelled");
    EXPECT_EQ(journey.read_file("a.fkt"), "old") << way;
  }
}

TEST(Chooser, ADamagedDataFileIsACancelEvenBesideAStaleAnswer) {
  const std::pair<const char*, const char*> cases[] = {
      {"sf.da", "The button form file sf.da is damaged!"},
      {"std.pal", "korrumpierte Palettendatei/falsches Format"},
  };
  for (const auto& [file, message] : cases) {
    Journey journey("file_probe");
    journey.write_file("a.fkt", "never chosen");
    // Too short for a button form, and as a palette it names 15 colours, a count that
    // parse_palette refuses.
    journey.write_file(file, "15\r\n");
    // The stale answer is set up first, so a chooser that fails without answering cannot pass it
    // off as a new choice.
    journey.run(concat("type x\nexpect stale\ntype l\nexpect ", message));
    journey.run("key Space\nexpect Cancelled");
  }
}

}  // namespace
}  // namespace orvalto
