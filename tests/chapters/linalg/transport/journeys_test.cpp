/*
 * Drives the transport chapter as a user would, with menu choices, keys and typed answers, and
 * checks the messages, the printout and the saved files. The fixture is built anew for each test
 * and enters the chapter, so tests do not depend on one another. Within a test the order of steps
 * matters: a problem that was typed or loaded stays current, and later corrections, solutions and
 * saves work on it. The expected costs are small enough to check by hand.
 */
#include "tests/chapters/linalg/damaged_files.h"
#include "tests/chapters/linalg/result_menu_journey.h"

namespace orvalto {
namespace {

class TransportJourney : public ResultMenuJourney {
 protected:
  TransportJourney() : ResultMenuJourney("Transport optimization") {}
};

TEST_F(TransportJourney, TypesSolvesPrintsAndSaves) {
  // After the first answer come two origins and two destinations, the offers 20 and 30, the
  // requirements 25 and 35, and the costs row by row.
  choose("New transport problem", {"16", "2", "2", "20", "30", "25", "35", "1", "2", "3", "5"});
  read({"Minimal transport costs: 140"});
  // 20 * 2 + 25 * 3 + 5 * 5 = 140. The offers sum to 50 and the requirements to 60, which leaves
  // 10 missing.
  const std::string result =
      "\n The requirements exceed the offers!\n\n Minimal transport costs: 140\n\n"
      " Transport plan (in quantity units):\n\n"
      " from A1 to Z2: 20\n from A2 to Z1: 25\n from A2 to Z2: 5\n\n"
      " No other transports will be!\n\n Missed quantity in Z2: 10\n\n Number of cycles: 2\n\n\n";
  EXPECT_EQ(printed_by("Print result"), result);
  // The printer's text accumulates, so the result printed before comes first again.
  EXPECT_EQ(printed_by("Print problem"),
            result +
                "\n Transport problem\n\n Offers at the origin\n  1: 20  2: 30\n"
                " Requirements at the destination\n  1: 25  2: 35\n\n"
                " Table of the specific transport costs (resp. distances):\n"
                " From the origin 1 to the destination\n  1: 1  2: 2\n"
                " From the origin 2 to the destination\n  1: 3  2: 5\n");
  EXPECT_EQ(saved_as("a.top"), "20 30 ;25 35 ;1 2 ;3 5 ;");

  choose("New problem");
  // Leaving the new problem with Esc must keep the old one, whose result is shown next.
  choose("New shortest-route problem");
  user.run("key Esc");
  choose("Show result");
  read({"Minimal transport costs: 140"});
  choose("Quit");
  expect({"Number puzzles"});
}

TEST_F(TransportJourney, CorrectionsGrowTheTableOnlyWithAValue) {
  load("Load transport problem", "a.top", "10 ;4 ;2 ;");
  choose("Requirements", {"2", "p"});
  // Esc instead of a value must add no second origin: the file saved below still has one offer and
  // one cost row.
  choose("Offers", {"2"});
  user.run("key Esc");
  // Typed text goes behind what the entry holds, and the new column starts with 0, so this makes
  // 0+3. With p = 1 the costs are 4 * 2 + 1 * 3 = 11.
  choose("Costs", {"1", "2", "+3"});
  choose("Quit", {"1"});
  read({"The offers exceed the requirements!", "costs: 11", "Left-over quantity in A1: 5"});
  EXPECT_EQ(saved_as("b.top"), "10 ;4 p ;2 0+3 ;");

  // With p taken as 0 only 4 * 2 = 8 remains.
  choose("Change parameter", {"-5"});
  read({"One of your values is negative! I put him equal to 0!"});
  read({"Minimal transport costs: 8"});

  choose("Modify problem");
  // This turns the offer 10 into 10/q, so q = 0 divides by zero.
  choose("Offers", {"1", "/q"});
  choose("Quit");
  user.run("expect Parameter: q=");
  user.answer({"0"});
  read({"The allowed number domain was left!"});
}

TEST_F(TransportJourney, ACorrectionNeverMakesARowTooLongToLoad) {
  // The cost row has 252 + 1 + 1 = 254 characters with its blank. A second destination would need
  // one more entry in it, so the correction is refused and the file comes back unchanged.
  const std::string file = "10 ;4 ;" + repeated("0+", 126) + "1 ;";
  load("Load transport problem", "a.top", file);
  choose("Requirements", {"2", "1"});
  read({"Expressions too long!"});
  user.run("key Enter");
  read({"Minimal transport costs: 4"});
  EXPECT_EQ(saved_as("b.top"), file);
}

TEST_F(TransportJourney, AFullRowIsSavedOverItsFileSoThatItLoadsAgain) {
  // The last entry of a row of 255 characters needs no blank behind it.
  const std::string full_entry = "1" + repeated("+0", 126);
  const std::string transport = "20 30 ;25 35 ;" + full_entry + " 2;3 5 ;";
  load("Load transport problem", "a.top", transport);
  // The second pass works on the file that the first one saved.
  for (int pass = 0; pass < 2; ++pass) {
    choose("Quit");
    read({"Minimal transport costs: 140"});
    EXPECT_EQ(saved_over("a.top"), transport);
    choose("New problem");
    choose("Load transport problem");
    user.pick_file("a.top");
  }
  // The full row stays as it is when another one is corrected.
  choose("Costs", {"2", "2"});
  // The entry opens with its old text, so the 5 has to go before the 4 is typed. The costs drop
  // from 140 to 135.
  user.run("key Backspace");
  user.answer({"4"});
  choose("Quit");
  read({"Minimal transport costs: 135"});
  EXPECT_EQ(saved_over("a.top"), "20 30 ;25 35 ;" + full_entry + " 2;3 4 ;");

  const std::string route = "u0 " + full_entry + ";3 0 ;";
  choose("New problem");
  load("Load shortest-route problem", "a.run", route);
  for (int pass = 0; pass < 2; ++pass) {
    user.run("type n");
    read({"Total expenses= 4"});
    EXPECT_EQ(saved_over("a.run"), route);
    choose("New problem");
    choose("Load shortest-route problem");
    user.pick_file("a.run");
  }
  // The question shows that the route saved last was loaded again.
  user.run("expect Correction (y/n)?");
}

TEST_F(TransportJourney, ASymmetricRouteIsGivenOnceAndCorrectedFromEitherSide) {
  choose("New shortest-route problem", {"4"});
  user.run("type n");
  // Only pairs with a higher second station are asked: 1-2, 1-3, 1-4, 2-3, 2-4, 3-4. The outer
  // ring costs 1 on each leg, hence 4.
  user.answer({"1", "9", "1", "1", "9", "1"});
  read({"1 → 2 → 3 → 4 → 1", "Total expenses= 4"});

  choose("Modify problem");
  EXPECT_FALSE(user.shows("From the origin 4"));
  user.run("type y");
  // Naming the pair as 2, 1 changes the entry stored in row 1, where 1 becomes 100. The best tour
  // now avoids that leg: 9 + 1 + 9 + 1 = 20.
  user.answer({"2", "1", "00"});
  user.run("type n");
  read({"1 → 3 → 2 → 4 → 1", "Total expenses= 20"});
  EXPECT_EQ(saved_as("a.run"), "n0 100 9 1 ;0 0 1 9 ;0 0 0 1 ;0 0 0 0 ;");
}

TEST_F(TransportJourney, AnAsymmetricRouteKeepsItsDirection) {
  choose("New shortest-route problem", {"3"});
  user.run("type y");
  // Rows without the diagonal: 1 to 2 costs 5 and 1 to 3 costs 1, and so on. The tour costs 3 this
  // way round and 15 the other way.
  user.answer({"5", "1", "1", "5", "5", "1"});
  read({"1 → 3 → 2 → 1", "Total expenses= 3"});
  EXPECT_EQ(saved_as("a.run"), "u0 5 1 ;1 0 5 ;5 1 0 ;");
}

TEST_F(TransportJourney, ElevenStationsAreTheLimitAndEscEndsTheirSearch) {
  // The second row has one entry instead of two.
  load("Load shortest-route problem", "short.run", "n0 1 ;0 ;");
  read({"Wrong file!"});
  load("Load shortest-route problem", "a.run", 'u' + repeated(repeated("1 ", 11) + ';', 11));
  user.run(R"(
    key Space
    type y
    expect from which origin (1..11)?
    key Esc
    !key Space Esc
    choose Show result
  )");
  read({"The allowed number domain was left!"});
}

}  // namespace
}  // namespace orvalto
