#include "chapters/linalg/transport/file.h"

#include <gtest/gtest.h>

#include "tests/chapters/linalg/damaged_files.h"

namespace orvalto::linalg::transport {
namespace {

TEST(TransportFiles, RowsMustFitTogetherAndKeepTheLimits) {
  const auto square = [](int size) { return repeated(repeated("1 ", size) + ';', size); };
  const auto full_table = [&](int size) {
    return repeated(repeated("1 ", size) + ';', 2) + square(size);
  };
  EXPECT_TRUE(decode_transport_problem(full_table(MAX_PLACES) + "\r\n"));
  EXPECT_TRUE(decode_route_problem('u' + square(MAX_STATIONS)));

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
      evaluate_transport_problem(*problem);
      EXPECT_EQ(decode(encode_problem(*problem)).value().costs, problem->costs);
    }
  }
}

}  // namespace
}  // namespace orvalto::linalg::transport
