/*
 * Fills the box beside the main menu with a description of one menu item. The texts lie in a table
 * with one list of coloured paragraphs for each item, and show_chapter_info clears the box and
 * writes the paragraphs of the chosen item one after another. Line breaks are part of the texts,
 * so the table alone decides the layout.
 */
#include <string>
#include <vector>

#include "kit/screen/screen.h"
#include "main/chapters.h"
#include "main/title.h"

namespace orvalto {
namespace {

// Besides titles, this colour marks the version line and the word ENTER, which the user should
// notice.
constexpr Colour HEADING = Colour::Red;
constexpr Colour BODY = Colour::Magenta;
// For text outside the chapter descriptions: the contact page and the farewell.
constexpr Colour PLAIN = Colour::Blue;

// A run of text in one colour. It need not end with a line break: " ENTER" has none, so " ==>
// Documentation" follows on the same row in another colour.
struct Paragraph {
  Colour colour;
  // Owns its characters, because the version line is joined from VersionText when the table is
  // initialised; a view of that temporary string would dangle.
  std::string text;
};

// In the order of the menu. The box has 17 rows, and the first one stays empty.
const std::array<std::vector<Paragraph>, MAIN_MENU_SIZE> DESCRIPTIONS = {{
    {{HEADING,
      " LINEAR ALGEBRA\n"
      "\n"},
     {BODY,
      " * Systems of linear equations\n"
      "   (the coefficients may be complex)\n"
      " * Matrix calculation / vectors:\n"
      "   Rank\n"
      "   Multiplication and powers\n"
      "   Linear transformation\n"
      "   Characteristic polynomial\n"
      "   Eigenvalues, eigenvectors\n"
      "   Inverse matrix\n"
      "   Determinant\n"
      "   Vector operations\n"
      " * Principal-axis transformation\n"
      "   (quadrics)\n"
      " * Max. capacity: 10x10-matrix"}},
    {{HEADING,
      " LINEAR PROGRAMMING\n"
      "\n"},
     {BODY,
      "\n"
      " * Objective function\n"
      "   OF ==> Max or OF ==> Min\n"
      " * Arbitrary linear constraints (LC) and\n"
      "   nonnegativity conditions (NNC).\n"
      " * If the algorithm needs further\n"
      "   variables, which are not predicted\n"
      "   by the problem, then they are\n"
      "   included automatically.\n"
      "\n"
      " * Max. capacity:\n"
      "   10 variables, 15 constraints LC"}},
    {{HEADING,
      " OPTIMIZATION OF TRANSPORTS\n"
      " SHORTEST-ROUTE PROBLEM\n"
      "\n"},
     {BODY,
      "\n"
      " Arbitrary classic transport problems\n"
      " with the addition that the\n"
      " equilibrium condition\n"
      " sum of resources = sum of requirements\n"
      " need not be satisfied!\n"
      "\n"
      " * Max. capacity:\n"
      "   15 origins, 15 destinations\n"
      "   (Shortest route: 11 stations)"}},
    {{HEADING,
      " COMPLEX NUMBERS\n"
      "\n"},
     {BODY,
      "\n"
      " * Complex functions\n"
      "\n"
      " * Graphical representation\n"
      "\n"
      " * Graphical solution of (in)equalities\n"
      "\n"
      " * Numerical solution of equalities"}},
    {{HEADING,
      " RATIONAL FUNCTIONS\n"
      "\n"},
     {BODY,
      "\n"
      " * Decomposition of rational functions\n"
      "    ( = Polynomial / Polynomial )\n"
      "   into partial fractions\n"
      " * Indefinite and definite integrals\n"
      " * Calculation of all real and\n"
      "   complex roots of polynomials\n"
      " * Decomposition of polynomials into\n"
      "   real linear und quadratic factors\n"
      " * Graphical representation\n"
      "\n"
      " * Highest degree of the polynomials: 14"}},
    {{HEADING,
      " FUNCTIONS\n"
      "\n"},
     {BODY,
      " * Functions of x or parametric form\n"
      " * Two further parameters are possible\n"
      " * Graphical representation\n"
      " * Roots\n"
      " * Limits\n"
      " * Extrema and inflection points\n"
      " * Exact derivatives\n"
      " * Integrals (incl. improper integrals)\n"
      " * Arc length and other applications\n"
      " * Series (Taylor, Fourier)\n"
      " * Inequalities / implicit functions\n"
      "\n"
      " * Max.length of the function: 254 char."}},
    {{HEADING,
      " DIFFERENTIAL EQUATIONS (DEQ)\n"
      "\n"},
     {BODY,
      "\n"
      " * Initial- and boundary- value problems\n"
      " * Systems or single equations (with\n"
      "   optional parameters) up to 5th order\n"
      " * RUNGE - KUTTA  method of 4th order\n"
      "   with optimization of steps\n"
      " * Singularity test\n"
      " * Taylor polynomial\n"
      " * Exact solutions for linear DEQs and\n"
      "   systems with constant coefficients\n"
      " * Graphical representation"}},
    {{HEADING,
      " INTERPOLATION\n"
      "\n"},
     {BODY,
      "\n"
      " * Natural cubic splines,\n"
      "   (closed curves are possible),\n"
      "   Lagrange, trigonometrical\n"
      "\n"
      " * Spline fitting\n"
      "   (with weighting coefficients)\n"
      "\n"
      " * Graphical representation\n"
      "\n"
      " * Max. capacity: 100 points"}},
    {{HEADING,
      " MANY VARIABLES\n"
      " 1. Nonlinear regression\n"},
     {BODY,
      "    * Free choice of the function\n"
      "    * Max. 8 regression coefficients\n"
      "    * Max. number of points: 150\n"
      "    * Graphical representation\n"},
     {HEADING, " 2. Functions\n"},
     {BODY,
      "    * Free choice of the function\n"
      "    * Max. 8 independent variables\n"
      "    * Minimization\n"
      "    * Partial derivatives\n"
      "    * Double integrals\n"
      "    * 3D - Graphics\n"
      "    * Space curves\n"},
     {HEADING, " 3. Nonlinear equation(s)"}},
    {{HEADING,
      " NUMBER PUZZLES\n"
      "\n"},
     {BODY,
      "\n"
      " A little surprise:\n"
      "\n"
      " You can get and solve number puzzles\n"
      " as you can find in newspapers."}},
    {{PLAIN,
      " For any questions, remarks or wishes\n"
      " please contact the author:\n"
      "\n"
      " Orvalto is written and kept by the\n"
      " developers of the Orvalto project.\n"
      " Write to them where you obtained\n"
      " this copy, and quote the formula\n"
      " and the version below.\n"
      "\n"},
     {HEADING, concat(" Orvalto  Version ", VersionText, "\n")},
     {HEADING,
      "\n"
      " Actual informations:\n"
      " README.md in the source folder\n"
      "\n"
      " ENTER"},
     {PLAIN, " ==> Documentation"}},
    {{PLAIN, "\n\n\n\n\n\n                So long!"}},
}};

}  // namespace

// `item` counts from 1, as menu items do, and must lie in 1..MAIN_MENU_SIZE, since the index is
// not checked. On return the text window is still the box and the background still white, so a
// caller that goes on writing elsewhere has to set both again. MenuForeColour and MenuBackColour
// are not touched.
void show_chapter_info(int item) {
  // 41 columns by 17 rows. The longest lines of the table have 40 characters, so they fit without
  // wrapping; a longer description line has to be broken by hand.
  set_text_window(38, 8, 78, 24);
  // Must come before clear_window, which fills the box with the current background.
  // set_text_background is used and not set_text_colours, because the latter would also replace
  // the menu colours.
  set_text_background(Colour::White);
  clear_window();
  // Leaves the first row empty, so 16 rows remain for text. The linear algebra page uses them all:
  // two heading lines and fourteen body lines. Its last line has no line break, which would ask
  // for an eighteenth row.
  write_line();
  // The paragraphs are written without anything between them, so a gap between two of them has to
  // be a "\n" in the table. An item whose list is empty would show a blank box.
  for (const Paragraph& paragraph : DESCRIPTIONS[item - 1]) {
    // write_in puts the text colour back after each paragraph, so the one in force before the call
    // is in force again at the end.
    write_in(paragraph.colour, paragraph.text);
  }
}

}  // namespace orvalto
