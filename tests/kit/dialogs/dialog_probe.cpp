// Runs the dialog named on the command line again and again and writes what it gave, for the
// journeys. The second word holds the parameters in use; p starts as 2 and q as 3.
#include <functional>
#include <map>
#include <string>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/shared_menus.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "platform/process.h"

namespace orvalto {
namespace {

// The probe ignores whether the input was accepted and shows what it left in value. An aborted
// entry therefore has to store 0 itself, or the journeys would see the 7.
std::string real_from(bool (*input)(Real6&)) {
  Real6 value = 7;
  input(value);
  return format_number(value);
}

std::string term() {
  // Static, so that each round begins with the text the last one left: the journey turns the 2*p+x
  // of one round into 2*p+q and empties that in the next.
  static std::string text;
  input_term(text);
  return text;
}

std::string count() {
  // A new 7 each round, so an abort that leaves the value alone shows as 7, whatever the round
  // before gave.
  int value = 7;
  input_int_in_range(value, -5, 10);
  return concat(value);
}

std::string interval() {
  // The 0.1 is the shortest length taken: ends of 1 and 1.05 are asked for again.
  const std::optional<Interval> ends = input_interval(" a= ", " b= ", 0.1);
  return ends ? concat(format_number(ends->a), "..", format_number(ends->b)) : "none";
}

std::string asked_parameters() {
  ask_parameters(used_parameters());
  return parameter_text();
}

std::string changed_parameters(OnEscape on_escape) {
  // The change has to be finished before the text is built, because parameter_text() reads the
  // values it leaves behind.
  const bool changed = change_parameters({}, on_escape);
  return concat(changed ? "changed" : "kept", parameter_text());
}

// A template because the menus return different choice types. The code is shown between < and >
// and held until a key or click, so a journey can read it before the round's own line appears.
template <typename Choice>
std::string code(Choice choice) {
  const std::string text = concat(static_cast<int>(choice));
  write_text("<", text, ">");
  wait_key_or_click();
  return text;
}

const std::map<std::string, std::function<std::string()>> DIALOGS = {
    {"real", [] { return real_from(input_real); }},
    {"real-pq", [] { return real_from(input_real_with_parameters); }},
    {"term", term},
    {"count", count},
    {"interval", interval},
    {"line", [] { return input_line(3); }},
    {"row", [] { return check_row(input_line(), 3, " Too many!") ? "good" : "bad"; }},
    {"ask", asked_parameters},
    {"ask-again", [] { return changed_parameters(OnEscape::AskAgain); }},
    {"skip", [] { return changed_parameters(OnEscape::SkipParameter); }},
    {"stop", [] { return changed_parameters(OnEscape::Stop); }},
    {"cancel", [] { return changed_parameters(OnEscape::Cancel); }},
    {"edit-menu", [] { return code(data_edit_menu(DataEditChoice::Add)); }},
    {"input-menu", [] { return code(data_input_menu(22)); }},
    {"actions-menu", [] { return code(data_actions_menu()); }},
    {"result-menu", [] { return code(result_actions_menu()); }},
};

// Never returns; the journey has to end the process. An unknown dialog name makes at() throw
// before the page is opened. The parameters arrive as small letters, such as pq, and are looked up
// as capitals.
[[noreturn]] void run_probe() {
  const auto& dialog = DIALOGS.at(command_line_word(1));
  set_used_parameters(parameters_in_compiled(upper_case(command_line_word(2))));
  set_parameter_values({2, 3});
  open_page();
  for (int round = 1;; ++round) {
    write_text("? ");
    // Kept in a statement of its own: as an argument of write_line the dialog might run after
    // AbortFlag had been read, since C++ leaves the order of arguments open.
    const std::string result = dialog();
    write_line(round, ": [", result, AbortFlag ? "] aborted." : "].");
  }
}

}  // namespace
}  // namespace orvalto

int main(int argc, char** argv) {
  orvalto::start_runtime(argc, argv);
  orvalto::run_probe();
}
