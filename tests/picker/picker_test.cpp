/*
 * Tests the chooser's parts without a running program: the rules for typed names, list paging, the
 * parsers for palette and button form, and button drawing. The form tests feed the parser with
 * text from numbered_form, and the drawing test takes its button from the same parsed form, so its
 * coordinates and colours come from there.
 */
#include <gtest/gtest.h>

#include "picker/data_files.h"
#include "picker/lists.h"
#include "picker/name_panel.h"
#include "platform/text.h"

namespace orvalto::picker {
namespace {

TEST(ChooserNames, FollowTheRulesForTypedNames) {
  for (const char* name : {"", "ABCDEFGH.TXT", "A.B", "A.B.C", "A.", "ABCDEFGHIJKL"}) {
    EXPECT_TRUE(is_valid_file_name(name)) << name;
  }
  // At most eight characters may precede the last dot and three follow the first. A.B.C passes,
  // ABCDEFG.H.I has nine before its last dot, and A.BC.D has four after its first.
  for (const char* name : {"ABCDEFGHI.TX", "ABCDEFG.H.I", "A.TEXT", "A.BC.D", "A..B", ".A", "A B",
                           "A*B", "A;B", "A/B", "A\\B", "H:A", "A\x15"}) {
    EXPECT_FALSE(is_valid_file_name(name)) << name;
  }
}

TEST(ChooserLists, PagesOverlapAndEndAtTheLastName) {
  NameList list;
  // Paging an empty list must be harmless, and a slot without a name reads as empty.
  page_down(list);
  EXPECT_EQ(slot_name(list, 0), "");
  for (int i = 1; i <= 15; ++i) list.names.push_back(concat(i));
  // A page moves by nine: 1, 10, then 15 because 19 would pass the end. Going back gives 6, then
  // stops at 1.
  page_down(list);
  EXPECT_EQ(slot_name(list, 0), "10");
  EXPECT_EQ(slot_name(list, 6), "");
  page_down(list);
  EXPECT_EQ(slot_name(list, 0), "15");
  page_up(list);
  EXPECT_EQ(slot_name(list, 0), "6");
  page_up(list);
  EXPECT_EQ(slot_name(list, 0), "1");
}

TEST(ChooserPalette, PassesOverRemarksAndReadsWhatIsNoNumberAsZero) {
  // "16 colours" is no plain number and is skipped; $10 is the count, 16 in hexadecimal. 259 wraps
  // to 3 in a byte. The double blank leaves an empty green, and "20 30" is no number, so both
  // become 0.
  const auto palette = parse_palette("16 colours\r\n\r\n$10\r\n1 2 259\r\n10  20 30\r\n");
  ASSERT_TRUE(palette);
  const auto parts = [&](int i) {
    return std::array<int, 3>{(*palette)[i].red, (*palette)[i].green, (*palette)[i].blue};
  };
  EXPECT_EQ(parts(0), (std::array{1, 2, 3}));
  EXPECT_EQ(parts(1), (std::array{10, 0, 0}));
  EXPECT_EQ(parts(15), (std::array{0, 0, 0}));
  EXPECT_FALSE(parse_palette("15\r\n16\r\n"));
  EXPECT_FALSE(parse_palette("no count"));
}

// Button n starts at x = n; the 27th has the kind "00".
std::string numbered_form(int count) {
  std::string text = "remark\r\nremark\r\n";
  for (int n = 1; n <= count; ++n) {
    text += concat("  ", n, " left\r\n20\r\n140\r\n60\r\n", std::string(60, 'c'),
                   "\r\n\r\n\r\n\r\n", "last\r\n", n == 27 ? "00" : "0", "\r\n");
    // Values are stored as bytes: 269 becomes 13, the Enter hotkey, and 254 becomes the signed
    // shift -2.
    for (const int attribute : {1, 2, 3, 4, 5, 3, 1, 14, 15, 269, 0, 4, 5, -1, 254}) {
      text += concat(attribute, "\r\n");
    }
  }
  return text;
}

TEST(ChooserForm, GivesEachButtonItsRoleAndAttributes) {
  const auto form = parse_button_form(numbered_form(45));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->files.slots[0].x1, 11);
  EXPECT_EQ(form->files.page_up.x1, 23);
  EXPECT_EQ(form->new_file_name.x1, 30);
  EXPECT_EQ(form->instruction_panel.x1, 34);
  EXPECT_EQ(form->cancel.kind, CaptionKind::Plain);
  EXPECT_EQ(form->ok.kind, CaptionKind::Shadowed);
  // Captions are cut to 50 characters; the form supplied 60.
  EXPECT_EQ(form->ok.captions[0].size(), 50U);
  EXPECT_EQ(form->ok.captions[4], "last");
  EXPECT_EQ(form->ok.hotkey, '\r');
  EXPECT_EQ(form->ok.caption_shift_x, -1);
  EXPECT_EQ(form->ok.caption_shift_y, -2);
  // All 45 buttons must be there; one fewer makes the whole form invalid.
  EXPECT_FALSE(parse_button_form(numbered_form(44)));
}

TEST(ChooserButtons, ShowTheirStateInBevelAndFace) {
  using enum Colour;
  struct Look {
    ButtonState state;
    PressedStyle style;
    std::array<Colour, 3> top_bottom_face;
  };
  const Look looks[] = {
      {ButtonState::Up, PressedStyle::Flat, {Green, Blue, Cyan}},
      {ButtonState::Pressed, PressedStyle::Flat, {Green, Green, Green}},
      {ButtonState::Pressed, PressedStyle::Outlined, {Red, Red, Cyan}},
      {ButtonState::Pressed, PressedStyle::Sunken, {Blue, Green, Cyan}},
      {ButtonState::Pressed, PressedStyle::SunkenNewFace, {Blue, Green, Magenta}},
  };
  ButtonRecord button = parse_button_form(numbered_form(45)).value().cancel;
  // Without captions no letter can cover the sampled pixels.
  button.captions = {};
  set_graphics_mode();
  for (const Look& look : looks) {
    button.pressed_style = look.style;
    draw_button(button, look.state);
    // The button spans rows 20 to 60, so rows 23 and 57 hit its upper and lower bevel and row 40
    // its face. Row 20 is the border, and row 19 must stay untouched.
    EXPECT_EQ((std::array{pixel_colour(80, 23), pixel_colour(80, 57), pixel_colour(80, 40)}),
              look.top_bottom_face);
    EXPECT_EQ(pixel_colour(80, 20), Red);
    EXPECT_EQ(pixel_colour(80, 19), Black);
  }
}

}  // namespace
}  // namespace orvalto::picker
