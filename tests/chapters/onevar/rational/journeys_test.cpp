/*
 * Plays whole sessions in the chapter of rational functions through a simulated user, who chooses
 * menu items, types answers and looks for texts on the screen. The journeys cover input and its
 * correction, results, integrals, parameters, files and printing. Steps within a test build on
 * each other, because the function, its parameters and the open menu carry over.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

using Texts = std::vector<std::string>;

// Every test gets its own Journey and starts inside the chapter, since the constructor enters it.
class RationalJourney : public testing::Test {
 protected:
  RationalJourney() { user.enter("Rational functions"); }

  // The answers are typed in the order in which the program asks, so a list that is too short
  // leaves a question open.
  void choose(std::string_view item, const Texts& answers = {}) {
    user.run(concat("choose ", item));
    user.answer(answers);
  }
  void expect(const Texts& texts) {
    for (const std::string& text : texts) user.run("expect " + text);
  }
  // The notice has to be dismissed with a key before a file can be picked.
  void load(std::string_view name) {
    user.run("choose load\nexpect You can use here rational functions only!\nkey Space");
    user.pick_file(name);
  }

  Journey user;
};

TEST_F(RationalJourney, AFunctionIsCorrectedListedAndPrinted) {
  user.run("choose show\nchoose Graph. representation\nexpect Results:");
  choose("new", {"x^3", "x^-2"});
  expect({"Syntax error!"});
  // Four presses delete the refused x^-2, which is still in the field; later one press deletes the
  // 0.
  user.run("key Backspace Backspace Backspace Backspace");
  user.answer({"0"});
  expect({" Error!"});
  user.run("key Backspace");
  user.answer({"x^2-1"});
  expect({"x^3/(x^2-1)=", "x+x/(x^2-1)=", "x+1/2/(x+1)+1/2/(x-1)"});

  user.attach_printer();
  user.run("choose print\ntype n");
  EXPECT_EQ(user.printed(),
            "\n Decomposition into partial fractions:\n\n x^3/(x^2-1)=\n x+x/(x^2-1)=\n\n"
            " x+1/2/(x+1)+1/2/(x-1)\n\n Integral:\n"
            " 1/2*x^2+1/2*ln(abs(x+1))+1/2*ln(abs(x-1))+C\n\n");
}

TEST_F(RationalJourney, ANumeratorAloneIsFactored) {
  choose("new", {"x*(x^2+1)", ""});
  expect(
      {"x*(x^2+1)=", "x^3+x", "1:  0", "2:  i", "3:  -i", "Decomposition:", "1/4*x^4+1/2*x^2+C"});
  // Leaving the chapter drops the results but not the typed texts: the two empty answers to modify
  // bring the same function back.
  user.run("choose Quit\nchoose Rational functions\nchoose show");
  EXPECT_FALSE(user.shows("Integral:"));
  choose("modify", {"", ""});
  expect({"x^3+x"});
}

TEST_F(RationalJourney, ValuesAndIntegralsKeepClearOfPoles) {
  choose("new", {"1", "x-3"});
  choose("Function values", {"5", "3", "1/0", "p"});
  expect({"f(x)= 1/2", "f(x) is not defined!", "x is not defined!", "Wrong variable!"});
  user.run("key Esc");
  // The pole at 3 is an end of the interval, and the ends are given in falling order; both must
  // still be noticed. From 0 to 2 the value is ln(1)-ln(3) = -1.0986.
  choose("Definite integral", {"3", "0"});
  expect({"ln(abs(x-3))+C", "The interval includes a pole!"});
  user.answer({"0", "2"});
  expect({"Value of the integral: -1.0986"});
}

TEST_F(RationalJourney, CloseRootsStayApartAndHugeIntegralsAreNumbers) {
  // The denominator is (x-1)*(x-1.0004). Taking the two for a double root would lose the factors
  // 1/0.0004 = 2500.
  choose("new", {"1", "x^2-2.0004*x+1.0004"});
  expect({"-2500/(x-1)+2500/(x-1.0004)", "-2500*ln(abs(x-1))+2500*ln(abs(x-1.0004))+C"});
  choose("Definite integral", {"1.0001", "1.0003"});
  // 2500 * (ln(1/3) - ln(3)) = -5493.06144; ends rounded to a Real6 made it -5493.0615.
  expect({"Value of the integral: -5493.0614"});

  choose("new", {"(x-2.7)*(x-2.702)*(x-2.704)*(x-2.706)*(x-2.8)*(x-2.6)*(x-2.3)+0", ""});
  expect({"4:  2.702", "5:  2.704", "6:  2.706"});
  user.run("key Space");
  expect({"(x-2.7)*(x-2.702)*(x-2.704)*(x-2.706)*(x-2.8)"});

  // The leading terms are 1000^13/13 = 7.692308E37 less 1000^11/11 = 9.09E31, which gives
  // 7.69229E37.
  choose("new", {"x^14", "x^2+1"});
  choose("Definite integral", {"0", "1000"});
  expect({"Value of the integral: 7.69229E37"});

  // -(5x+6)^5 (5x+8)^3 / 781250, from 0.0015 beside its fivefold pole: the ends keep all their
  // digits. mpmath gives -8536185888161.447.
  choose("new", {"6",
                 "-0.5*x^8-5.4*x^7-25.44*x^6-68.288*x^5-114.24*x^4-121.97376*x^3-81.174528*x^2-"
                 "30.7888128*x-5.09607936"});
  choose("Definite integral", {"-1.198475", "-0.443435"});
  expect({"Value of the integral: -8.53618588816E12"});
}

TEST_F(RationalJourney, TheResultsFollowTheParameters) {
  // The function is 1/(x-q) for any p but 0, so the results follow q alone, and p=0 makes the
  // denominator vanish.
  choose("new", {"p", "2", "p*x-p*q", "3"});
  expect({"p=2  q=3", "ln(abs(x-3))"});
  choose("Change parameter", {"0", "1"});
  expect({"p= 2 q= 3", " Error!"});
  user.run("key Esc\nchoose show");
  expect({"p=2  q=3"});
  // q+1 gives 4 because q is still 3: the refused change to p=0, q=1 was dropped by Escape.
  choose("Change parameter", {"1", "q+1"});
  expect({"p=1  q=4", "ln(abs(x-4))"});

  user.run("choose Graph. representation\ntype b");
  user.answer({"0", "1"});
  user.run("type b");
  user.answer({"5", "2"});
  user.run("type i\nexpect q=2.0000\nkey PgDn\nexpect q=4.0000\nkey Esc Esc\nchoose show");
  expect({"p=1  q=4", "ln(abs(x-4))"});
}

// Escape comes at the question for q, after p has been answered. The new p is kept and q stays 1.
TEST_F(RationalJourney, AParameterGivenBeforeEscapeIsCalculatedWith) {
  choose("new", {"q", "1", "x-p", "2"});
  choose("Change parameter", {"7"});
  user.run("key Esc\nchoose show");
  expect({"p=7  q=1", "1/(x-7)"});
}

TEST_F(RationalJourney, WhatIsSavedLoadsAsTheSameFunction) {
  choose("new", {"x+1/2", ""});
  choose("save");
  user.save_as("line");
  EXPECT_EQ(user.read_file("line.fkt"), "x;x+1/2;");

  user.write_file("other.fkt", "x;1/(x+1);");
  load("other.fkt");
  user.run("key Enter Enter\nexpect ln(abs(x+1))+C");
  load("line.fkt");
  user.run("key Enter Enter\nexpect 1:  -1/2");

  // A field of 256 characters is one too long. The refused file must leave the function loaded
  // before it in place.
  user.write_file("bad.fkt", "x;" + std::string(256, 'x'));
  load("bad.fkt");
  user.run("expect Wrong format of file!\nkey Space\nchoose show\nexpect 1:  -1/2");
}

TEST_F(RationalJourney, AFileGoesToTheRealFunctionsAndBack) {
  choose("new", {"x+1", "x-1"});
  choose("save");
  user.save_as("there");
  user.run("choose Quit\nchoose Real functions\nchoose Load");
  user.pick_file("there.fkt");
  // The answer is added to the end of the loaded text, so the square applies to x-1 alone. As x+1
  // = (x-1)+2, the parts are 1/(x-1) and 2/(x-1)^2.
  user.answer({"^2"});
  user.run("expect y= (x+1)/(x-1)^2\nchoose Save");
  user.save_as("back");
  user.run("choose Quit\nchoose Rational functions");
  load("back.fkt");
  user.run("key Enter Enter\nexpect 1/(x-1)+2/(x-1)^2");
}

TEST_F(RationalJourney, ALongResultIsShownWholeAndALongFunctionRefused) {
  choose("new", {"x^13+3", "x^14+x+7"});
  user.attach_printer();
  while (user.shows("PRESS ANY KEY")) user.run("key Space");
  user.run("expect +C\nchoose print\ntype n");
  std::size_t arctangents = 0;
  const std::string listing = user.printed();
  for (auto at = listing.find("arctan"); at != std::string::npos;
       at = listing.find("arctan", at + 1)) {
    ++arctangents;
  }
  // The denominator has degree 14 and no real root, so its roots form seven conjugate pairs with
  // one arctangent each.
  EXPECT_EQ(arctangents, 7);

  // Each side grows to 127 characters, which makes 254 before the bar and the brackets are added.
  std::string side = "x";
  while (side.size() < 126) side += "+x";
  choose("new", {side, side});
  user.run("expect Expressions are too long!\nkey Space\nchoose show");
  EXPECT_FALSE(user.shows("Integral:"));
}

}  // namespace
}  // namespace orvalto
