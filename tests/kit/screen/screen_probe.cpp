// A two-level menu and then an echo of key codes, for the journeys.
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  using namespace orvalto;
  start_runtime(argc, argv);
  set_text_colours(Colour::White, Colour::Blue, Clear::Yes);
  // The bottom caption just fits this box of 21 columns; the next one, with 20, keeps a plain
  // line.
  draw_frame_box(1, 20, 21, 22, FrameLines::Single, Clear::No, FrameCaption::Yes);
  draw_frame_box(31, 20, 50, 22, FrameLines::Double, Clear::No, FrameCaption::Yes);
  // Lies where the Edit list opens, so a journey can see it covered and restored.
  write_at(10, 4, "beneath the list");
  const PulldownItem bar[] = {
      {" File ", 2, 1}, {" Edit ", 10, 1, {9, 2, 6, {" Cut  ", " Copy "}}}, {" Keys ", 20, 1}};
  for (int choice = 0; choice != 3;) {
    choice = run_menu(bar, 0, MenuLayout::Lines, Framed::Yes, Colour::Red);
    // The trailing blank wipes the second digit when "chosen 1" follows "chosen 22".
    write_at(1, 15, concat("chosen ", choice, ' '));
  }
  for (char key = read_key_code(); key != 'q'; key = read_key_code()) write_text(' ', int{key});
}
