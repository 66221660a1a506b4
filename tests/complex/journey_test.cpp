/*
 * Plays whole sessions of the complex functions through the user interface and checks the screen,
 * the printer and the saved files. The fixture enters the menu item before each test, and its
 * helpers bundle the key sequences that several tests share. A script passed to run is worked
 * through line by line, so its expectations apply to the state reached at that point. Input fields
 * keep their old text after an error or when they are opened again, which is why many answers
 * continue a text or follow an erase.
 */
#include "tests/support/journey.h"

#include <gmock/gmock.h>

#include "platform/text.h"

namespace orvalto {
namespace {

using testing::HasSubstr;
using testing::Not;

class ComplexJourney : public testing::Test {
 protected:
  ComplexJourney() { user.enter("Complex functions"); }

  // Stores one number in cartesian form and then enters the function, leaving the result on the
  // screen.
  void input(const std::string& x, const std::string& y, const std::string& function) {
    user.run("choose input\nchoose Input x,y");
    user.answer({x, y});
    user.run("choose Function");
    user.answer({function});
  }

  // Stops right after the y that asks for a numerical search. What comes next depends on the
  // stored numbers: the caller may have to answer whether to overwrite them before choosing the
  // start values.
  void begin_solving(const std::string& equation) {
    user.run("choose (In)equalities");
    user.answer({equation});
    user.run("key Enter\nexpect Do you want numerical solutions (y/n)?\ntype y");
  }

  // Removes characters from the end of the open field; the count must match the text left there,
  // or the next answer is added to the wrong remainder.
  void erase(int characters) {
    while (characters-- > 0) user.run("key Backspace");
  }

  Journey user;
};

TEST_F(ComplexJourney, NumbersInBothFormsAreCalculatedSavedAndLoaded) {
  user.run("choose input\nchoose Input x,y");
  // The 4+ is refused but stays in the field, so one Backspace leaves the valid 4.
  user.answer({"3", "4+"});
  user.run("expect Syntax error!\nkey Backspace Enter\nchoose Input r,Φ");
  user.answer({"2p", "90°"});
  user.run("choose Function");
  // The 1 is the value of p, which the angle form 2p has introduced. The product is (3+4i)*(-2i) =
  // 8-6i, and with p = 2 it doubles to 16-12i.
  user.answer({"1", "z1z2_"});
  user.run(R"(
    expect z1: x= 3  y= 4   r= 5  Φ= 0.9273= 53.13°
    expect z2: r= 2*p  Φ= 90°   x= 0 y= 2
    expect z: x= 8  y= -6  r= 10  Φ= -0.6435= -36.87°
    choose Change parameter
    expect Actual: p= 1)");
  user.answer({"p+1"});
  user.run("expect z: x= 16  y= -12\nchoose save");
  user.save_as("two");
  // T marks the cartesian and F the polar number. The texts are stored with the left-out
  // multiplication signs filled in, but the value of p is not stored.
  EXPECT_EQ(user.read_file("two.kpl"), "2TF3;4;2*p;90°;z1*z2_;"_cp);

  user.run("choose Quit\nchoose Complex functions\nchoose load");
  user.pick_file("two.kpl");
  user.run("expect z2: r= 2*p  Φ= 90°\nchoose Menu ↑");
  // After loading, p is asked for again; -1 makes the radius -2 and so turns the result to -8+6i.
  user.answer({"-1"});
  user.run("choose show\nexpect z: x= -8  y= 6\nchoose Quit\nchoose Quit");
  EXPECT_EQ(user.run("status"), "exited 0\n");
}

TEST_F(ComplexJourney, AFifthNumberOverwritesAndAnEmptyTextDeletes) {
  user.run("choose input");
  for (const char* x : {"1", "2", "3", "4"}) {
    user.run("choose Input x,y");
    user.answer({x, "0"});
  }
  user.run("choose Input r,Φ\nexpect Index of the number?");
  // All four places are taken, so the index of the number to replace is asked for first; here z3
  // becomes 7 at the angle π/4.
  user.answer({"3", "7", "arctan(1)"});
  user.run("choose Correction\nkey Esc\nchoose Correction");
  user.answer({"1"});
  // Emptying the first text of z1 deletes that number, and the others move up: the old z2 is now
  // z1 and the polar number is z2.
  user.run("key Backspace Enter\nexpect z1: x= 2\nexpect z2: r= 7  Φ= arctan(1)   x= 4.94975");
  // Three numbers are left, so z4 is unknown. Backspace leaves the z, and the next answer
  // completes it to z3/(z1-2), whose divisor is 0 because z1 is now 2.
  user.answer({"z4"});
  user.run("expect Syntax error!\nkey Backspace");
  user.answer({"3/(z1-2)"});
  user.run("expect Error!");
  // z3/(z1-2) has nine characters.
  erase(9);
  user.answer({"1/0"});
  user.run("expect z: Error!\nchoose input\nchoose Function");
  // Taking away the 0 of 1/0 and typing 30000 gives 1/30000.
  erase(1);
  user.answer({"30000"});
  user.run("expect z: x= 0.00003  y= 0\nchoose input\nchoose Function");
  erase(7);
  // z5 holds the last result. It must be the unrounded 1/30000, since the shown 0.00003 times
  // 30000 would give 0.9 and not 1.
  user.answer({"z5*30000"});
  user.run("expect z: x= 1  y= 0  r= 1");
}

TEST_F(ComplexJourney, AllRootsAreListedAndPrinted) {
  user.attach_printer();
  input("8", "0", "z1^(1/3)");
  // The roots follow each other by a third of a turn, and their angles go on past π, so the last
  // one is shown as 240° and not as -120°.
  const std::string roots =
      " z= z1^(1/3)\n\n"
      " z: x= 2  y= 0  r= 2  Φ= 0= 0°\n"
      "    x= -1  y= √3  r= 2  Φ= 2.0944= 120°\n"
      "    x= -1  y= -√3  r= 2  Φ= 4.18879= 240°\n";
  EXPECT_THAT(user.screen(), HasSubstr(roots));
  user.run("choose print\ntype n");
  EXPECT_THAT(user.printed(), HasSubstr(" z1: x= 8  y= 0   r= 8  Φ= 0= 0°\n"));
  EXPECT_THAT(user.printed(), HasSubstr(roots));
}

TEST_F(ComplexJourney, ThousandsOfRootsComePageByPageAndIntoThePlane) {
  // 30000 roots do not fit on one screen, so the list stops for a key after a page, and Esc leaves
  // it early.
  input("-8", "0", "z1^(1/30000)");
  user.run(R"(
    expect PRESS ANY KEY
    key Space
    expect PRESS ANY KEY
    key Esc
    choose Graphical representation
    expect z= z1^(1/30000)
    type r
    expect Root of which number (1,z)=)");
  user.answer({"3", "1", "1", "32000"});
  // The g must take the roots out of the picture again, which the next check confirms by their
  // missing title.
  user.run("expect Roots of z1\ntype +\nexpect s scale 1:1\ntype g");
  EXPECT_FALSE(user.shows("Roots of z"));
  user.run("key Esc Esc\nexpect Numbers/function:");
}

TEST_F(ComplexJourney, AnAngleOfMinusPiIsKeptAndGivesTheMainValues) {
  user.run("choose input\nchoose Input r,Φ");
  user.answer({"4", "-180°"});
  user.run("choose Function");
  user.answer({"z1^(1/2)"});
  // Half of -π is -π/2, so -2*i comes first as the main value and 2*i second. With the angle π the
  // order would be reversed.
  user.run("expect z: x= 0  y= -2  r= 2  Φ= -π/2= -90°\nexpect x= 0  y= 2  r= 2  Φ= π/2= 90°");
  user.run("choose input\nchoose Function");
  erase(8);
  // 16-π = 12.8584 shows that arg still gives -π here; with π the real part would be 19.1416.
  user.answer({"arg(z1)+16+3*i"});
  user.run("expect z: x= 12.8584  y= 3  r= 13.2037  Φ= 0.22921= 13.133°");
}

TEST_F(ComplexJourney, APropositionAsksOnlyForItsOwnNewParameter) {
  user.run("choose (In)equalities");
  user.answer({"abs(z)<=p", "2", "Re(z)>-q"});
  // The value of p was given with the first proposition, so the second one asks for q alone.
  EXPECT_THAT(user.screen(), HasSubstr("2. proposition: Re(z)>-q\n Parameter: q="));
  // The empty answer ends the list of propositions; the next two numbers are the range of the
  // plot.
  user.answer({"0.5", ""});
  user.answer({"-3", "3"});
  user.run("expect p=2.0000\nexpect q=0.5000\nexpect b p and q\nkey Esc Esc");
}

TEST_F(ComplexJourney, TheMenuHidesNoResult) {
  user.run("choose input\nchoose Function\ntype i+");
  // Each Enter on the unfinished i+ is refused. The repeated errors must not push the later result
  // out of view or under the menu.
  for (int i = 0; i < 10; ++i) user.run("key Enter");
  user.answer({"2"});
  user.run("expect z: x= 2  y= 1\nexpect Numbers/function:");
}

TEST_F(ComplexJourney, AParameterOfAnEarlierPropositionStaysInUse) {
  user.run("choose (In)equalities");
  user.answer({"abs(z)<p", "2", "x==0"});
  user.run("expect There is no proposition!");
  // Taking ==0 off leaves x, which the next answer completes to x>0.
  erase(3);
  user.answer({">0"});
  user.run("key Enter");
  // The limits are given in reverse order, and PgDn later widens 3 by half to 4.5.
  user.answer({"3", "-3"});
  user.run("expect abs(z)<p\nexpect x>0\nexpect p=2.0000\nexpect p parameter\ntype p");
  user.answer({"1"});
  user.run("expect p=1.0000\nexpect p=2.0000\nkey PgDn\nexpect 4.5\nkey Esc Esc");
  // The value typed in the plot remains in force after it is left.
  user.run("choose Change parameter\nexpect Actual: p= 1");
}

TEST_F(ComplexJourney, SolutionsArePrintedAndBecomeNumbers) {
  // The equation is solved as difference = 0. Its term 1E-9 is too small to move the shown
  // solution away from 1+i, but must appear in F(z).
  begin_solving("z^2=2i-1E-9");
  user.run("type 1");
  user.answer({"3", "2"});
  user.run("expect z= 1+i\nexpect F(z)= z^2-2*i+1E-9=0\nchoose Print results\ntype y");
  user.save_as("root");
  EXPECT_THAT(user.read_file("root.txt"), HasSubstr("was found:\r\n\r\n x= 1  y= 1\r\n"));
  user.run("choose New start values\ntype 1");
  user.answer({"-1", "-1"});
  // With 0 no start values are asked for. Such a search can only end at one of the two roots
  // already stored, so no z3 may appear.
  user.run("choose New start values\ntype 0\nexpect F(z)= 0\nchoose Menu ↑");
  user.run("expect z1: x= 1  y= 1   r= √2\nexpect z2: x= -1  y= -1");
  EXPECT_THAT(user.screen(), Not(HasSubstr("z3")));

  user.run("key Space\nchoose (In)equalities\nkey Enter Enter\ntype y\nexpect To overwrite");
  // The y agrees to overwrite the stored numbers, so after one more search z1 stands alone.
  user.run("type y0\nchoose Menu ↑\nexpect z1: x=");
  EXPECT_THAT(user.screen(), Not(HasSubstr("z2")));
}

TEST_F(ComplexJourney, TheFunctionIsShownAfterASearchButTakesNoSolutionsPlace) {
  // Four numbers fill the list, and the function has the value 2*3 = 6.
  user.write_file("full.kpl", "4TTTT1;0;2;0;3;0;4;0;z2*z3;");
  user.run("choose load");
  user.pick_file("full.kpl");
  user.run("choose Menu ↑");
  begin_solving("z^2=-25");
  user.run("type n1");
  user.answer({"1", "4"});
  // The solution 5*i takes the place of z5, while the function keeps its own line with 6.
  user.run(R"(
    choose Menu ↑
    expect z5: x= 0  y= 5
    expect z: x= 6  y= 0
    key Space
    choose Graphical representation
    expect z3
    expect z5)");
}

TEST_F(ComplexJourney, ASearchWithoutASolutionSaysSoAndCanBeStopped) {
  begin_solving("abs(z)=-1");
  user.run("type 1");
  user.answer({"1", "2"});
  user.run("expect No solution found!\nchoose New start values\ntype 1");
  user.answer({"1E9", "0"});
  user.run("expect Values out of range!");
  // A running search can be broken off with m or with Esc, and both lead back to the menu with the
  // choice of new start values.
  for (const char* stop : {"type m", "key Esc"}) {
    user.run(concat("choose New start values\n!type 0\n", stop, "\nexpect No solution found!"));
  }
  user.run("choose Menu ↑\nexpect Numbers/function:");
}

TEST_F(ComplexJourney, AWrongFileIsToldAndOneWithOnlyPropositionsOpensTheirInput) {
  // The text of the second number breaks off after its first part. The other file holds no number
  // and a blank function, so loading it leads straight to its proposition.
  user.write_file("cut.kpl", "2TF3;4;2");
  user.write_file("disc.kpl", "0 ;abs(z)<1;");
  user.run("choose load");
  user.pick_file("cut.kpl");
  user.run("expect Wrong file format!\nkey Space\nchoose load");
  user.pick_file("disc.kpl");
  user.run("expect 1. proposition: abs(z)<1\nkey Enter Enter Esc\nexpect Numbers/function:");
}

}  // namespace
}  // namespace orvalto
