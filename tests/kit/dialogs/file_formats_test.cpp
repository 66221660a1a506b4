/*
 * Checks the conversions behind the file dialogs on strings in memory, without a probe or a real
 * file. Points are turned into bytes and back, texts are joined into fields and split again, and
 * paths are given their extension.
 */
#include <gmock/gmock.h>

#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/file_fields.h"
#include "kit/dialogs/point_file.h"

namespace orvalto {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(PointFile, HoldsBareRecordsOfTwoStoredReals) {
  // The suffix s keeps the whole length; without it the string would end at the first zero byte.
  // Three points give only two records: the one with 1e39 is left out, so the second record read
  // is points[2].
  const std::string bytes =
      "\x81\0\0\0\0\0\x82\0\0\0\0\0"
      "\x81\0\0\0\0\x80\x7d\xcd\xcc\xcc\xcc\x4c"s;
  const std::vector<PointFileRecord> points{{1, 2}, {3, 1e39L}, {-1, 0.1L}};
  EXPECT_EQ(encode_points(points), bytes);

  const auto read = decode_points(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2U);
  EXPECT_EQ(Extended((*read)[1].x), -1);
  EXPECT_EQ(Extended((*read)[1].y), Extended(points[2].y));
  // 18 bytes are one record of 12 and half of another, and the whole text is refused.
  EXPECT_FALSE(decode_points(bytes.substr(0, 18)));
}

TEST(FileFields, SplitKeepsEmptyFieldsAndTheRest) {
  const std::vector<std::string> texts{"", "1 2 ", std::string(255, 'x')};
  const auto fields = split_fields(join_fields(texts) + "tail");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->texts, texts);
  EXPECT_EQ(fields->rest, "tail");
  EXPECT_THAT(split_fields("a;;b;")->texts, ElementsAre("a", "", "b"));
}

// 255 characters still pass in the test above and 256 do not, whether a semicolon ends the text or
// it is the unfinished rest.
TEST(FileFields, AnOverlongTextIsRefusedNotCut) {
  const std::string overlong(256, 'x');
  EXPECT_FALSE(split_fields("a;" + overlong + ";b;"));
  EXPECT_FALSE(split_fields("a;" + overlong));
}

TEST(FileExtension, OnlyTheLastComponentHasOne) {
  // A dot in a directory's name does not count, a lone dot at the end is replaced, and an
  // extension that already fits keeps its capitals.
  const std::pair<const char*, const char*> cases[] = {
      {R"(C:\data.txt)", R"(C:\data.fkt)"},
      {R"(C:\my.work\f)", R"(C:\my.work\f.fkt)"},
      {R"(C:\f.)", R"(C:\f.fkt)"},
      {R"(C:\v1.2.fkt)", R"(C:\v1.2.fkt)"},
      {R"(C:\a.b\F.FKT)", R"(C:\a.b\F.FKT)"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(with_extension(path, "fkt"), expected);
}

}  // namespace
}  // namespace orvalto
