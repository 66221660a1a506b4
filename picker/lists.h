// The current directory as two lists, each seen through ten slots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvalto::picker {

struct NameList {
  std::vector<std::string> names;
  int page_start = 0;  // the index of the name in the first slot
};

struct ChooserLists {
  NameList directories;
  NameList files;
};

// The subdirectories, and the files that match the mask; both sorted and on their first page.
ChooserLists scan_directory(std::string_view mask);

// A mask is "*." and an extension, in either case, or "*.*". Any other matches nothing.
bool matches_mask(std::string_view name, std::string_view mask);

// Pages overlap by one name, and the last page holds at least the last name.
void page_up(NameList& list);
void page_down(NameList& list);

// The name in a slot, counted from 0; empty for a free slot.
std::string slot_name(const NameList& list, int slot);

}  // namespace orvalto::picker
