/*
 * Reads the current directory into two lists and moves a window of slots over each. Scanning
 * yields fresh lists that start at the first name; paging then changes only page_start, and
 * slot_name maps a slot to a name.
 */
#include "picker/lists.h"

#include <algorithm>
#include <utility>

#include "picker/buttons.h"
#include "platform/files.h"
#include "platform/text.h"

namespace orvalto::picker {
namespace {

constexpr std::size_t MAX_LIST_LENGTH = 100;
constexpr int PAGE_STEP = SLOT_COUNT - 1;

}  // namespace

ChooserLists scan_directory(std::string_view mask) {
  ChooserLists lists;
  std::vector<DirectoryEntry> entries;
  if (read_directory("", entries) != FileError::None) return lists;
  for (DirectoryEntry& entry : entries) {
    if (!entry.is_directory && !matches_mask(entry.name, mask)) continue;
    std::vector<std::string>& names = (entry.is_directory ? lists.directories : lists.files).names;
    // Further names are dropped once a list has 100.
    if (names.size() < MAX_LIST_LENGTH) names.push_back(std::move(entry.name));
  }
  return lists;
}

bool matches_mask(std::string_view name, std::string_view mask) {
  if (mask == "*.*") return true;
  // The dot stays in the compared ending, so *.txt does not match notxt.
  return mask.starts_with("*.") && lower_case(name).ends_with(lower_case(mask.substr(1)));
}

void page_up(NameList& list) {
  list.page_start = std::max(0, list.page_start - PAGE_STEP);
}

void page_down(NameList& list) {
  const int last = std::max(0, static_cast<int>(list.names.size()) - 1);
  // With 12 names the page starts go 0, 9, 11 and then stay at 11.
  list.page_start = std::min(last, list.page_start + PAGE_STEP);
}

std::string slot_name(const NameList& list, int slot) {
  const std::size_t index = list.page_start + slot;
  return index < list.names.size() ? list.names[index] : "";
}

}  // namespace orvalto::picker
