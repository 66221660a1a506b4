// Works orvaltoe at random, in a scratch directory that it cannot leave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/robustness/random_input.h"
#include "tests/support/scratch_directory.h"
#include "tools/drive/driver.h"

namespace orvalto {

// False on a kernel that cannot keep a program in its directory.
bool can_confine();

// After the first failure, which fails the test and shows the last commands, it does nothing more.
class Walker {
 public:
  // The program shows its main menu afterwards.
  explicit Walker(unsigned seed);
  ~Walker();
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  const std::filesystem::path& directory() const { return scratch_.path(); }
  RandomInput& random() { return random_; }

  // Drive commands, one a line, that must all succeed.
  void run(std::string_view commands);
  // Random keys, answers and clicks, until so many are done or the main menu is back.
  void wander(int steps);
  // Every dialog must have a way out that a user could find.
  void return_to_main_menu();

  // In the file chooser.
  void pick_first_file();

  bool in_main_menu();
  bool in_chooser();
  std::string screen_text() { return driver_.screen(); }

 private:
  enum class Aim : bool { Stay, Leave };

  void step(Aim aim);
  void step_in_menu(Aim aim);
  void step_in_chooser(Aim aim);
  void step_in_plot(Aim aim);
  void step_in_dialog(Aim aim);
  void erase_offered_text();
  void use_mouse();

  void type(std::string_view text);
  void key(std::string_view names);
  void send(const std::string& command);
  void fail(const std::string& reason);
  const Display& screen() { return driver_.host().screen(); }

  unsigned seed_;
  RandomInput random_;
  ScratchDirectory scratch_;
  drive::Driver driver_;
  std::vector<std::string> history_;
  bool failed_ = false;
};

}  // namespace orvalto
