// Rows as a file may hold them, to see that whatever is read is written so that it reads again.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"

namespace orvalto {

// Entries parted by one or two blanks, with or without a blank after the last one, and most often
// exactly as long as a text may be or one or two characters short of it.
class FileRowMaker {
 public:
  explicit FileRowMaker(std::mt19937& random) : random_(random) {}

  std::string row(int entries) {
    std::vector<std::string> separators(entries - 1, " ");
    for (std::string& separator : separators) {
      if (chance(1, 4)) separator += ' ';
    }
    const std::string behind = chance(1, 2) ? " " : "";
    std::size_t fixed = behind.size();
    for (const std::string& separator : separators) fixed += separator.size();
    const std::size_t length = std::max(fixed + entries, chosen_length());

    // Every entry has at least one character; the rest goes to entries at random.
    std::vector<std::size_t> sizes(entries, 1);
    for (std::size_t left = length - fixed - entries; left > 0; --left) {
      ++sizes[std::uniform_int_distribution<int>(0, entries - 1)(random_)];
    }
    std::string text;
    for (int k = 0; k < entries; ++k) {
      text += entry_of_size(sizes[k]);
      text += k + 1 < entries ? separators[k] : behind;
    }
    return text;
  }

 private:
  bool chance(int in, int of) { return std::uniform_int_distribution<int>(1, of)(random_) <= in; }

  std::size_t chosen_length() {
    const int pick = std::uniform_int_distribution<int>(0, 5)(random_);
    if (pick < 3) return MAX_TEXT_LENGTH - pick;
    return std::uniform_int_distribution<std::size_t>(1, MAX_TEXT_LENGTH)(random_);
  }

  // An expression of exactly this many characters: 1, 10, 1+0, 10+0, 1+0+0, ...
  static std::string entry_of_size(std::size_t size) {
    std::string entry = size % 2 == 0 ? "10" : "1";
    while (entry.size() < size) entry += "+0";
    return entry;
  }

  std::mt19937& random_;
};

}  // namespace orvalto
