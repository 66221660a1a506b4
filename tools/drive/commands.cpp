/*
 * Splits a command line at its first space and passes the rest to the matching Driver operation,
 * whose Failure it returns. Only the commands that look for something on the screen add the screen
 * to the output when they fail.
 */
#include "tools/drive/commands.h"

#include <sstream>

namespace orvalto::drive {
namespace {

Failure use_mouse(Driver& driver, std::string_view arguments, MouseButtons button) {
  std::istringstream words{std::string(arguments)};
  int x = 0;
  int y = 0;
  if (!(words >> x >> y)) return "two coordinates are needed";
  return button == MouseButtons::None ? driver.move(x, y) : driver.click(x, y, button);
}

// The operation has already run when its result is passed in, so the screen added is the one it
// left.
Failure showing_screen(Driver& driver, Failure failure, std::string& output) {
  if (failure) output += driver.screen();
  return failure;
}

}  // namespace

Failure run_command(Driver& driver, std::string_view line, std::string& output) {
  const std::string_view name = line.substr(0, line.find(' '));
  // The minimum keeps substr in range for a bare name: "screen" gives min(7, 6) = 6 and an empty
  // rest. Further spaces belong to the rest, so `type` can type them.
  const std::string_view rest = line.substr(std::min(name.size() + 1, line.size()));
  if (name == "type") return driver.type(rest, Wait::Yes);
  if (name == "!type") return driver.type(rest, Wait::No);
  if (name == "key") return driver.press_keys(rest, Wait::Yes);
  if (name == "!key") return driver.press_keys(rest, Wait::No);
  if (name == "choose") return showing_screen(driver, driver.choose(rest), output);
  if (name == "expect") return showing_screen(driver, driver.expect(rest), output);
  if (name == "click") return use_mouse(driver, rest, MouseButtons::Left);
  if (name == "rclick") return use_mouse(driver, rest, MouseButtons::Right);
  if (name == "move") return use_mouse(driver, rest, MouseButtons::None);
  if (name == "picture") return driver.write_picture(std::string(trimmed(rest)));
  if (name == "screen") {
    output += driver.screen();
  } else if (name == "status") {
    output += driver.status() + '\n';
  } else if (!name.empty()) {
    return concat("unknown command \"", name, '"');
  }
  return std::nullopt;
}

}  // namespace orvalto::drive
