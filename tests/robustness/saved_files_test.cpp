#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

// A file whose texts are as long as their chapter takes them, how it is loaded from the main menu
// and how the chapter is then asked to save it.
struct FullFile {
  std::string name;
  std::string file;
  std::string bytes;
  std::string load;
  std::string save;
};

void PrintTo(const FullFile& full, std::ostream* out) {
  *out << full.name;
}

// Expressions of exactly this many characters.
std::string sum_of_size(std::string_view first, std::size_t size) {
  std::string text(first);
  while (text.size() + 2 <= size) text += "+0";
  if (text.size() < size) text += '0';
  return text;
}

// A function editor takes 254 characters; a file field and the rows of a table take 255.
const std::vector<FullFile> FULL_FILES = {
    {"Real", "a.fkt",
     sum_of_size("1", 254) + ';' + sum_of_size("x", 254) + ";;" + sum_of_size("x<1", 255) + ';',
     "choose Real functions\nchoose Load\nchoose a.fkt\nchoose OK\nkey Enter", "choose Save"},
    {"Rational", "a.fkt", "x;(" + sum_of_size("x", 239) + ")/(x+1);",
     "choose Rational functions\nchoose load\nkey Space\nchoose a.fkt\nchoose OK\nkey Enter Enter",
     "choose save"},
    {"Algebra", "a.alg", "2" + sum_of_size("1", 252) + " 2 ;3 4 ;;;;;;;;;",
     "choose Linear algebra\nchoose Load problem\nchoose a.alg\nchoose OK\ntype n\nkey Space\n"
     "choose Quit",
     "choose Save problem"},
    {"Complex", "a.kpl",
     "1T" + sum_of_size("1", 255) + ';' + sum_of_size("2", 255) + ';' + sum_of_size("z1", 255) +
         ';',
     "choose Complex functions\nchoose load\nchoose a.kpl\nchoose OK\nchoose Menu ↑",
     "choose save"},
    {"Function", "a.meh", "2;" + sum_of_size("x", 254),
     "choose Many variables\nchoose Functions\nchoose Load function\nchoose a.meh\nchoose OK\n"
     "key Enter",
     "choose Save function"},
};

class FullFileSaved : public testing::TestWithParam<FullFile> {};

// Saved in place of itself, the file keeps its bytes, and so it loads again as it did.
TEST_P(FullFileSaved, OverItselfKeepsItsBytes) {
  const FullFile& full = GetParam();
  Journey user;
  user.write_file(full.file, full.bytes);
  user.run("key Enter\n" + full.load + '\n' + full.save);
  user.pick_file(full.file);
  user.run("expect already exists. Overwrite (y/n)?\ntype y");
  EXPECT_EQ(user.read_file(full.file), full.bytes);
}

INSTANTIATE_TEST_SUITE_P(Chapters, FullFileSaved, testing::ValuesIn(FULL_FILES),
                         [](const auto& full) { return full.param.name; });

}  // namespace
}  // namespace orvalto
