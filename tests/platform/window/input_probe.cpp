// Writes every raw key and click that reaches a program to stderr.
#include <iostream>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/text.h"

int main(int argc, char** argv) {
  using namespace orvalto;
  start_runtime(argc, argv);
  set_graphics_mode();
  set_background_colour(Colour::Blue);
  // Waiting comes last in each round, after both queues are empty. Keys are written before clicks
  // that arrived in the same round.
  for (;; wait_for_input()) {
    while (key_pressed()) {
      const char key = read_key();
      // Control characters appear as numbers, so Enter gives <13>; an extended key gives <0> and
      // then its second character.
      std::cerr << (key < ' ' ? concat('<', int{key}, '>') : to_utf8({&key, 1}));
    }
    while (const auto click = take_click()) {
      const char button = click->button == MouseButtons::Left ? 'L' : 'R';
      std::cerr << concat(button, '(', click->x, ',', click->y, ')');
    }
  }
}
