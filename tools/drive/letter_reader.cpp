/*
 * Finds a text in the bitmap font where a line runs through it or its colour changes between
 * letters. A first pass over the frame marks the pixels that belong to a long run of one colour.
 * Each possible place is then compared with the glyphs letter by letter, and a mismatch is
 * forgiven only on a marked pixel. Distances within a text are plain index offsets into the frame,
 * so the same test serves upright and upward text.
 */
#include "tools/drive/letter_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/fonts.h"

namespace orvalto::drive {
namespace {

// Well beyond any stroke of a letter.
constexpr int LINE_LENGTH = 12;

// A line on a raster takes its steps from two neighbours in this ring.
constexpr std::array<Pixel, 8> COMPASS = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

int index_of(Pixel at) {
  return at.y * SCREEN_WIDTH + at.x;
}

Pixel moved(Pixel from, Pixel step, int times = 1) {
  return {from.x + times * step.x, from.y + times * step.y};
}

// How many steps lead on in the pixel's colour; the second kind is taken where the first fails.
int steps_in_colour(const Frame& frame, Pixel at, Pixel first, Pixel second, int sign) {
  const auto goes_on = [&frame, colour = frame[index_of(at)]](Pixel next) {
    return next.x >= 0 && next.x < SCREEN_WIDTH && next.y >= 0 && next.y < SCREEN_HEIGHT &&
           frame[index_of(next)] == colour;
  };
  for (int steps = 0; steps < LINE_LENGTH; ++steps) {
    // Where neither step keeps the colour, the second is taken all the same and the check below
    // ends the walk before it is counted.
    at = moved(at, goes_on(moved(at, first, sign)) ? first : second, sign);
    if (!goes_on(at)) return steps;
  }
  return LINE_LENGTH;
}

// Half the ring is enough, since sign -1 walks the opposite way. Both orders of a pair are tried
// because the walk prefers the first step. The pixel itself is not counted: 5 steps ahead and 7
// behind, 13 pixels in all, make a line.
bool lies_on_line(const Frame& frame, Pixel at) {
  for (std::size_t i = 0; i < COMPASS.size() / 2; ++i) {
    for (const auto& [first, second] :
         {std::pair(COMPASS[i], COMPASS[i + 1]), std::pair(COMPASS[i + 1], COMPASS[i])}) {
      const int ahead = steps_in_colour(frame, at, first, second, 1);
      if (ahead == LINE_LENGTH) return true;
      if (ahead + steps_in_colour(frame, at, first, second, -1) >= LINE_LENGTH) return true;
    }
  }
  return false;
}

// The screen's steps along a text and down its letters.
struct Direction {
  Pixel along;
  Pixel down;
};
constexpr Direction UPRIGHT = {{1, 0}, {0, 1}};
constexpr Direction UPWARD = {{0, -1}, {1, 0}};

// A letter's pixels, as distances in the frame from the one where its text starts.
struct Letter {
  std::vector<int> ink;
  std::vector<int> gaps;
};

// Offsets count from the start of the whole text, not of each letter. In upward text a step along
// is -SCREEN_WIDTH, so x = 3, y = 2 becomes 2 - 3 * SCREEN_WIDTH.
std::vector<Letter> letters_of(std::string_view text, Direction direction) {
  std::vector<Letter> letters(text.size());
  for (int x = 0; x < GLYPH_SIZE * std::ssize(text); ++x) {
    Letter& letter = letters[x / GLYPH_SIZE];
    const GlyphRows glyph = graphics_glyph(text[x / GLYPH_SIZE]);
    for (int y = 0; y < GLYPH_SIZE; ++y) {
      (glyph_bit(glyph[y], x % GLYPH_SIZE) ? letter.ink : letter.gaps)
          .push_back(x * index_of(direction.along) + y * index_of(direction.down));
    }
  }
  return letters;
}

class LetterReader {
 public:
  explicit LetterReader(const Frame& frame) : frame_(frame), on_line_(frame.size()) {
    for (int i = 0; i < std::ssize(frame); ++i) {
      on_line_[i] = lies_on_line(frame, {i % SCREEN_WIDTH, i / SCREEN_WIDTH});
    }
  }

  std::optional<Pixel> find(std::string_view text, Direction direction) const {
    const std::vector<Letter> letters = letters_of(text, direction);
    const int length = GLYPH_SIZE * static_cast<int>(text.size());
    const bool upright = direction.along.y == 0;
    const Pixel size = upright ? Pixel{length, GLYPH_SIZE} : Pixel{GLYPH_SIZE, length};
    for (int y = 0; y + size.y <= SCREEN_HEIGHT; ++y) {
      for (int x = 0; x + size.x <= SCREEN_WIDTH; ++x) {
        // Upward text starts at the lower left corner of its area, from where its negative offsets
        // climb without leaving the frame.
        if (shows(letters, index_of({x, upright ? y : y + length - 1}))) {
          return Pixel{x + size.x / 2, y + size.y / 2};
        }
      }
    }
    return std::nullopt;
  }

 private:
  bool shows(const std::vector<Letter>& letters, int start) const {
    const auto is_clear = [&](int offset) { return !on_line_[start + offset]; };
    std::optional<Rgb> colour;
    std::size_t ink = 0;
    std::size_t clear_ink = 0;
    for (const Letter& letter : letters) {
      // A blank, or a letter that has merged with a line, goes by the colour of the one before.
      const auto clear = std::ranges::find_if(letter.ink, is_clear);
      if (clear != letter.ink.end()) colour = frame_[start + *clear];
      // Until a colour is known, a blank passes unchecked, but a letter lying wholly on lines
      // rules the place out.
      if (colour ? !shows(letter, start, *colour) : !letter.ink.empty()) return false;
      ink += letter.ink.size();
      clear_ink += std::ranges::count_if(letter.ink, is_clear);
    }
    // More than half of the ink must be clear of lines: of 40 pixels, 21 are enough and 20 are
    // not. A text without ink is therefore never found.
    return 2 * clear_ink > ink;
  }

  bool shows(const Letter& letter, int start, Rgb colour) const {
    const auto is_stray = [&](int offset) {
      return frame_[start + offset] == colour && !on_line_[start + offset];
    };
    if (std::ranges::any_of(letter.gaps, is_stray)) return false;
    const Rgb paper = commonest_colour(letter.gaps, start);
    std::size_t hidden = 0;
    for (const int offset : letter.ink) {
      if (frame_[start + offset] == colour) continue;
      // An ink pixel in the paper's colour is a hole in the letter, even where the paper itself
      // counts as a line.
      if (frame_[start + offset] == paper || !on_line_[start + offset]) return false;
      ++hidden;
    }
    // A blank passes with nothing hidden; any other letter needs at least one pixel in its own
    // colour.
    return paper != colour && (hidden == 0 || hidden < letter.ink.size());
  }

  Rgb commonest_colour(const std::vector<int>& offsets, int start) const {
    const auto colour_at = [&](int offset) { return frame_[start + offset]; };
    const auto commonest = std::ranges::max_element(offsets, {}, [&](int offset) {
      return std::ranges::count(offsets, colour_at(offset), colour_at);
    });
    return commonest == offsets.end() ? 0 : colour_at(*commonest);
  }

  const Frame& frame_;
  // The paper and filled areas count as lines too.
  std::vector<bool> on_line_;
};

}  // namespace

std::optional<Pixel> find_letter_by_letter(const Frame& frame, std::string_view text) {
  const LetterReader reader(frame);
  const std::optional<Pixel> place = reader.find(text, UPRIGHT);
  return place ? place : reader.find(text, UPWARD);
}

}  // namespace orvalto::drive
