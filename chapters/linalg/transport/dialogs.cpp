/*
 * Builds a problem from typed entries and changes single entries of an existing one. Typing asks
 * for the size, grows the tables to it and then fills them in place, entry by entry. Correcting
 * asks for a table and a place in it, works on a copy and takes the copy over only when the new
 * entry is accepted. Helpers return false when the user breaks off or a row becomes too long, and
 * the callers pass that outward without telling the two apart.
 */
#include "chapters/linalg/transport/dialogs.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "chapters/linalg/problem_dialogs.h"
#include "chapters/linalg/transport/report.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::linalg::transport {
namespace {

bool ask_count(std::string_view things, int limit, int& count) {
  write_text("\n How many ", things, " (max.", limit, ")? ");
  return input_int_in_range(count, 1, limit);
}

void explain_input() {
  write_text(" For input: Numbers or functions of parameters p,q          ");
  write_line_in(Colour::Red, "ESC = break off");
}

// Entries keep no blanks, which would part them in a file.
bool input_entry(std::string& entry) {
  if (!input_term(entry)) return false;
  entry = remove_blanks(entry);
  return true;
}

// A row that is longer than a text could be saved, but never loaded again.
bool check_transport_text_length(std::string_view row) {
  // A row of exactly MAX_TEXT_LENGTH characters is already refused here.
  if (row.size() < MAX_TEXT_LENGTH) return true;
  refuse_long_expressions();
  return false;
}

// A row that a correction leaves as it was loaded may keep the whole length of a text.
bool changed_rows_fit(const TransportProblem& before, const TransportProblem& after) {
  const std::vector<std::string> old_rows = problem_rows(before);
  const std::vector<std::string> new_rows = problem_rows(after);
  for (std::size_t k = 0; k < new_rows.size(); ++k) {
    // Rows are compared by position. Those behind the last old row have no counterpart and are
    // checked in any case.
    if (k < old_rows.size() && new_rows[k] == old_rows[k]) continue;
    if (!check_transport_text_length(new_rows[k])) return false;
  }
  return true;
}

bool type_entry(Entries& row, int index) {
  write_in(Colour::Red, concat(' ', index + 1, ": "));
  row[index].clear();
  // The whole row is measured after each entry, so typing stops at the entry that makes it too
  // long. That ends the input just as ESC does, and the entries typed so far are lost.
  return input_entry(row[index]) && check_transport_text_length(join_row(row));
}

bool type_amounts(std::string_view heading, Entries& row) {
  write_line(heading);
  for (int index = 0; index < std::ssize(row); ++index) {
    if (!type_entry(row, index)) return false;
  }
  return true;
}

bool type_costs(TransportProblem& problem) {
  for (int i = 0; i < problem.origins(); ++i) {
    if (problem.has_heading(i)) write_line(costs_heading(i));
    for (int j = 0; j < problem.destinations(); ++j) {
      // Cells that are not given are passed over without a question and keep what grow_problem put
      // there.
      if (problem.is_given(i, j) && !type_entry(problem.costs[i], j)) return false;
    }
  }
  return true;
}

Correction choose_transport_correction(Correction highlighted) {
  // The items stand in the order of Correction, since its values serve as the highlighted item and
  // as the choice. Choice 3 reads ITEMS[2] and becomes Costs.
  constexpr std::array<MenuItem, 4> ITEMS{
      {{"Offers", 2, 1}, {"Requirements", 9, 1}, {"Costs", 22, 1}, {"Quit", 28, 1}}};
  constexpr int WIDTH = 32;
  write_in(Colour::Red, "\n Correction:  ");
  const int choice = select_at_cursor(ITEMS, WIDTH, static_cast<int>(highlighted));
  write_line(ITEMS[choice - 1].caption);
  return static_cast<Correction>(choice);
}

Correction choose_route_correction() {
  // A route has neither offers nor requirements, so yes can only mean the table of expenses.
  return ask_whether(" Correction (y/n)? ", Colour::Red) ? Correction::Costs : Correction::Quit;
}

// One of the `count` that there are, or a new one while there is room.
bool ask_index(std::string_view prompt, int count, int limit, int& index) {
  // With 3 origins and a limit of 15 the user may type 1 to 4, and 4 gives index 3, a new origin.
  // With 15 origins the last number stays 15.
  const int last = std::min(count + 1, limit);
  write_text(prompt, " (1..", last, ")? ");
  int number = 0;
  if (!input_int_in_range(number, 1, last)) return false;
  index = number - 1;
  return true;
}

// An offer has no destination, and a requirement no origin: that index stays 0.
struct EntryPlace {
  Correction table;
  int origin = 0;
  int destination = 0;
};

bool ask_place(const TransportProblem& problem, EntryPlace& place) {
  const auto ask_origin = [&](std::string_view prompt) {
    return ask_index(prompt, problem.origins(), problem.limit(), place.origin);
  };
  const auto ask_destination = [&](std::string_view prompt) {
    return ask_index(prompt, problem.destinations(), problem.limit(), place.destination);
  };
  if (place.table == Correction::Offers) return ask_origin(" Origin");
  if (place.table == Correction::Requirements) return ask_destination(" Destination");
  write_line(problem.is_route() ? " Expenses" : " Costs");
  if (!ask_origin(" from which origin") || !ask_destination(" to which destination")) return false;
  // A symmetric table keeps each expense once, in the row of the lower station. From 5 to 2 gives
  // the indices 4 and 1, which are swapped to row 1, column 4.
  if (problem.kind == ProblemKind::SymmetricRoute && place.origin > place.destination) {
    std::swap(place.origin, place.destination);
  }
  return true;
}

// The place must lie within the tables, so the problem has to be grown first. The reference points
// into them and must be fetched again after any further growth.
std::string& entry_at(TransportProblem& problem, const EntryPlace& place) {
  if (place.table == Correction::Offers) return problem.offers[place.origin];
  if (place.table == Correction::Requirements) return problem.requirements[place.destination];
  return problem.costs[place.origin][place.destination];
}

// The problem changes, and grows, only when the new value is accepted.
void correct_entry(TransportProblem& problem, Correction table) {
  EntryPlace place{table};
  if (!ask_place(problem, place)) return;
  TransportProblem corrected = problem;
  // For an old place these sizes can be smaller than the present ones: the first offer asks for 1
  // by 1. The call therefore relies on grow_problem never shrinking a table.
  grow_problem(corrected, place.origin + 1, place.destination + 1);
  std::string& entry = entry_at(corrected, place);
  // Compared with the uncorrected problem, as the copy has already grown. A new entry starts
  // empty, while an old one enters the input with its present text.
  const bool is_new =
      place.origin >= problem.origins() || place.destination >= problem.destinations();
  if (is_new) entry.clear();
  write_text(" New value: ");
  if (input_entry(entry) && changed_rows_fit(problem, corrected)) {
    problem = std::move(corrected);
  }
}

}  // namespace

std::optional<TransportProblem> type_transport_problem() {
  int origins = 0;
  int destinations = 0;
  if (!ask_count("origins", MAX_PLACES, origins)) return std::nullopt;
  if (!ask_count("destinations", MAX_PLACES, destinations)) return std::nullopt;
  TransportProblem problem;
  // The tables get their full size before any typing, because type_entry writes to a row by index.
  grow_problem(problem, origins, destinations);
  explain_input();
  if (!type_amounts(OFFERS_HEADING, problem.offers)) return std::nullopt;
  if (!type_amounts(REQUIREMENTS_HEADING, problem.requirements)) return std::nullopt;
  write_line(" Please give the table of the specific transport costs (resp. distances)!");
  return type_costs(problem) ? std::optional(problem) : std::nullopt;
}

std::optional<TransportProblem> type_route_problem() {
  int stations = 0;
  if (!ask_count("stations", MAX_STATIONS, stations)) return std::nullopt;
  explain_input();
  write_line(" Please give the table of the expenses (or distances)!");
  write_text(" The expenses for i => j and j => i will be different (y/n)?");
  const bool asymmetric = read_yes();
  TransportProblem problem;
  problem.kind = asymmetric ? ProblemKind::AsymmetricRoute : ProblemKind::SymmetricRoute;
  write_line();
  // Stations are origins and destinations at once, so the table is square.
  grow_problem(problem, stations, stations);
  return type_costs(problem) ? std::optional(problem) : std::nullopt;
}

bool correct_transport_problem(TransportProblem& problem, Correction highlighted) {
  // `corrected` turns true after any choice but Quit, even if that entry was then broken off or
  // refused. The caller may thus solve an unchanged problem again.
  for (bool corrected = false;; corrected = true) {
    const Correction table =
        problem.is_route() ? choose_route_correction() : choose_transport_correction(highlighted);
    if (table == Correction::Quit) return corrected;
    correct_entry(problem, table);
  }
}

}  // namespace orvalto::linalg::transport
