// One byte for every key: a character, or one of the control codes below.
#pragma once

namespace orvalto {

struct Key {
  static constexpr char None = 0;
  static constexpr char Home = 1;
  static constexpr char Escape = 3;
  static constexpr char Right = 4;
  static constexpr char Up = 5;
  static constexpr char End = 6;
  static constexpr char Delete = 7;
  static constexpr char Backspace = 8;
  static constexpr char Tab = 9;
  static constexpr char PageUp = 10;
  static constexpr char Enter = 13;
  static constexpr char Left = 19;
  static constexpr char Insert = 22;
  static constexpr char Down = 24;
  static constexpr char PageDown = 26;

  static constexpr char F1 = 17;
  static constexpr char F2 = 2;
  static constexpr char F3 = 18;
  static constexpr char F4 = 23;
  static constexpr char F5 = 21;
  static constexpr char F6 = 9;
  static constexpr char F7 = 15;
  static constexpr char F8 = 16;
  static constexpr char F9 = 11;
  static constexpr char F10 = 12;
};

// The key that ended the last wait or plot navigation.
inline char LastKey = Key::None;

// Set when the user has broken off an input.
inline bool AbortFlag = false;

// Waits for one key. After a Tab the next key is read as a scan code; an extended key without a
// code of its own gives Key::None.
char read_key_code();
// The same, but a Tab is a key of its own.
char read_single_key();

// Reads and forgets every key that is waiting.
void flush_keys();

// For long computations: takes the waiting keys and says whether ESC was among them. It never
// waits, and costs one memory read while no key is waiting.
bool escape_pressed();

// For computations that know other keys too: the next waiting key in upper case, else Key::None.
// It never waits.
char poll_key();

// Waits for one key; only Y, in either case, is a yes.
bool read_yes();

// Waits until Y or N is typed, in either case; true for Y.
bool read_yes_or_no();

}  // namespace orvalto
