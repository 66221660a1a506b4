/*
 * Turns raw keyboard input into the one-byte codes of Key. An extended key arrives as two reads, a
 * marker and a scan code, and both must be taken together or the second would pass for a
 * character. The waiting and polling functions build on the two readers, which differ in how they
 * treat a Tab.
 */
#include "kit/screen/keys.h"

#include <utility>

#include "platform/input.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr std::pair<ScanCode, char> KEY_OF_SCAN_CODE[] = {
    {ScanCode::F1, Key::F1},         {ScanCode::F2, Key::F2},
    {ScanCode::F3, Key::F3},         {ScanCode::F4, Key::F4},
    {ScanCode::F5, Key::F5},         {ScanCode::F6, Key::F6},
    {ScanCode::F7, Key::F7},         {ScanCode::F8, Key::F8},
    {ScanCode::F9, Key::F9},         {ScanCode::F10, Key::F10},
    {ScanCode::Home, Key::Home},     {ScanCode::Up, Key::Up},
    {ScanCode::PageUp, Key::PageUp}, {ScanCode::Left, Key::Left},
    {ScanCode::Right, Key::Right},   {ScanCode::End, Key::End},
    {ScanCode::Down, Key::Down},     {ScanCode::PageDown, Key::PageDown},
    {ScanCode::Insert, Key::Insert}, {ScanCode::Delete, Key::Delete},
};

char key_of_scan_code(char scan_code, char otherwise) {
  for (const auto& [code, key] : KEY_OF_SCAN_CODE) {
    if (code == static_cast<ScanCode>(scan_code)) return key;
  }
  return otherwise;
}

}  // namespace

char read_single_key() {
  const char raw = read_key();
  if (raw == EXTENDED_KEY) return key_of_scan_code(read_key(), Key::None);
  return raw == RAW_ESCAPE ? Key::Escape : raw;
}

char read_key_code() {
  const char raw = read_key();
  if (raw != EXTENDED_KEY && raw != Key::Tab) return raw == RAW_ESCAPE ? Key::Escape : raw;
  char scan_code = read_key();
  // An extended key behind a Tab must not leave its scan code to be read as a letter.
  if (scan_code == EXTENDED_KEY) scan_code = read_key();
  // The fallback is the first byte, so a Tab followed by a code that is not in the table still
  // comes back as a Tab; the key behind it is used up.
  return key_of_scan_code(scan_code, raw);
}

void flush_keys() {
  while (key_pressed()) read_key();
}

bool escape_pressed() {
  while (key_pressed()) {
    // Keys typed before ESC are lost, while those behind it stay waiting for the next reader.
    if (read_single_key() == Key::Escape) return true;
  }
  return false;
}

char poll_key() {
  return key_pressed() ? upper_case_letter(read_single_key()) : Key::None;
}

bool read_yes() {
  return upper_case_letter(read_key_code()) == 'Y';
}

bool read_yes_or_no() {
  for (;;) {
    // LastKey is overwritten by each key on the way and holds Y or N at the end. ESC does not end
    // the wait.
    LastKey = upper_case_letter(read_single_key());
    if (LastKey == 'Y' || LastKey == 'N') return LastKey == 'Y';
  }
}

}  // namespace orvalto
