/*
 * Feeds texts to the two decoders and checks which ones they refuse, and that encode_problem
 * writes what can be read again as the same problem. A transport file holds rows ended by
 * semicolons: offers, requirements, then a row of costs for each origin. A route file is the
 * letter u or n and a square table. Both decoders have the same signature, so loops can take
 * either as a function pointer. Refusal is an empty optional, and calling value() on one throws,
 * which fails the test.
 */
#include "chapters/linalg/transport/file.h"

#include <gtest/gtest.h>

#include "tests/chapters/linalg/damaged_files.h"
#include "tests/chapters/linalg/file_rows.h"

namespace orvalto::linalg::transport {
namespace {

TEST(TransportFiles, RowsMustFitTogetherAndKeepTheLimits) {
  const auto square = [](int size) { return repeated(repeated("1 ", size) + ';', size); };
  // The two leading rows are offers and requirements, so size 2 gives four rows of two entries.
  const auto full_table = [&](int size) {
    return repeated(repeated("1 ", size) + ';', 2) + square(size);
  };
  EXPECT_TRUE(decode_transport_problem(full_table(MAX_PLACES) + "\r\n"));
  EXPECT_TRUE(decode_route_problem('u' + square(MAX_STATIONS)));

  // In turn: nothing at all, empty rows, no cost row, too few cost rows, a cost row too short, one
  // too long, one row too many, text left over without its semicolon, and a table one place above
  // the limit.
  const std::string transport_files[] = {"",
                                         ";;",
                                         "1 ;1 ;",
                                         "1 2 ;3 ;4 ;",
                                         "1 ;2 3 ;4 ;",
                                         "1 ;2 ;3 4 ;",
                                         "1 ;2 ;3 ;4 ;",
                                         "1 ;2 ;3 ;4",
                                         full_table(MAX_PLACES + 1)};
  for (const std::string& bytes : transport_files) {
    EXPECT_FALSE(decode_transport_problem(bytes)) << bytes;
  }
  const std::string route_files[] = {
      "", "n", "n0 1 ;", "u0 1 ;2 ;", "u0 1 ;2 0 3 ;", 'n' + square(MAX_STATIONS + 1)};
  for (const std::string& bytes : route_files) EXPECT_FALSE(decode_route_problem(bytes)) << bytes;
}

TEST(TransportFiles, WhatSurvivesDamageCanBeEvaluatedAndSavedAgain) {
  for (const auto& [file, decode] :
       {std::pair{"20 30 ;5 sin(p) ;1 2 ;3 4 ;", &decode_transport_problem},
        {"u0 1 2 ;3 0 4 ;5 1/3 0 ;", &decode_route_problem}}) {
    EXPECT_EQ(encode_problem(decode(file).value()), file);
    for (const std::string& bytes : damaged_copies(file)) {
      const std::optional<TransportProblem> problem = decode(bytes);
      if (!problem) continue;
      // The result is dropped on purpose: a damaged file may be refused, but one that is accepted
      // must at least get through evaluation without an exception.
      evaluate_transport_problem(*problem);
      EXPECT_EQ(decode(encode_problem(*problem)).value().costs, problem->costs);
    }
  }
}

// A row of 255 characters may go without the blank after its last entry, and then has to be saved
// so again: with that blank it would be too long to be read.
TEST(TransportFiles, AFullRowIsSavedAsItWasRead) {
  // 1 + 2 * 126 + 2 = 255 characters, and the added zeros leave the first cost at 1.
  const std::string full_row = "1" + repeated("+0", 126) + " 2";
  ASSERT_EQ(full_row.size(), 255U);
  const std::string transport = "20 30 ;25 35 ;" + full_row + ";3 5 ;";
  EXPECT_EQ(encode_problem(decode_transport_problem(transport).value()), transport);
  // The leading u is not part of the row: "0 1" and 126 times "+0" make 3 + 252 = 255 characters.
  const std::string route = "u0 1" + repeated("+0", 126) + ";3 0 ;";
  EXPECT_EQ(encode_problem(decode_route_problem(route).value()), route);
}

TEST(TransportFiles, WhatIsReadIsSavedSoThatItReadsAgainAsTheSameProblem) {
  // The fixed seed lets a failing trial be repeated.
  std::mt19937 random(1);
  FileRowMaker maker(random);
  const auto count = [&](int limit) { return std::uniform_int_distribution(1, limit)(random); };
  for (int trial = 0; trial < 400; ++trial) {
    const bool route = trial % 2 == 1;
    const int origins = count(route ? MAX_STATIONS : MAX_PLACES);
    const int destinations = route ? origins : count(MAX_PLACES);
    // Even trials are transport problems; odd ones are routes, with u and n in turn.
    std::string file = route ? (trial % 4 == 1 ? "u" : "n") : "";
    if (!route) file += maker.row(origins) + ';' + maker.row(destinations) + ';';
    for (int i = 0; i < origins; ++i) file += maker.row(destinations) + ';';

    const auto decode = route ? &decode_route_problem : &decode_transport_problem;
    const std::optional<TransportProblem> read = decode(file);
    ASSERT_TRUE(read) << file;
    const std::string saved = encode_problem(*read);
    const std::optional<TransportProblem> read_again = decode(saved);
    ASSERT_TRUE(read_again) << saved;
    EXPECT_EQ(read_again->kind, read->kind);
    EXPECT_EQ(read_again->offers, read->offers);
    EXPECT_EQ(read_again->requirements, read->requirements);
    EXPECT_EQ(read_again->costs, read->costs);
    // The first saved text is not compared with the file, but saving once more must not change it.
    EXPECT_EQ(encode_problem(*read_again), saved);
  }
}

}  // namespace
}  // namespace orvalto::linalg::transport
