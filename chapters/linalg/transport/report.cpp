/*
 * Writes a problem, and later its result, to PrintFile. Problem entries appear as they were typed,
 * results as formatted numbers, and places stored from 0 are printed from 1. The kind of the
 * problem decides which tables are listed, and the alternative held in `result` decides which
 * list_result runs.
 */
#include "chapters/linalg/transport/report.h"

#include "chapters/linalg/problem_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/text/number_text.h"
#include "platform/console.h"

namespace orvalto::linalg::transport {
namespace {

constexpr char ARROW = U'→'_cp;

// An entry that would be torn apart at the edge of the screen begins a new line.
void list_entry(int index, std::string_view entry) {
  const std::string text = concat("  ", index + 1, ": ", entry);
  const int column = PrintFile.column();
  // At column 1 no new line is begun, since an entry too long for any line would only leave an
  // empty one before it. An entry that would just fill the last column moves down too.
  if (column > 1 && column + std::ssize(text) > TEXT_COLUMNS) PrintFile.write_line();
  PrintFile.write_text(text);
}

void list_amounts(std::string_view heading, const Entries& entries) {
  PrintFile.write_line(heading);
  for (int index = 0; const std::string& entry : entries) list_entry(index++, entry);
  PrintFile.write_line();
}

void list_costs(const TransportProblem& problem) {
  for (int i = 0; i < problem.origins(); ++i) {
    if (problem.has_heading(i)) {
      PrintFile.keep_together(2);
      PrintFile.write_line(costs_heading(i));
    }
    for (int j = 0; j < problem.destinations(); ++j) {
      // The entry keeps the number of its destination when others are skipped: the second of three
      // stations in an asymmetric table lists 1 and 3.
      if (problem.is_given(i, j)) list_entry(j, problem.costs[i][j]);
    }
    PrintFile.write_line();
  }
}

void list_quantity(std::string_view label, int index, Extended quantity) {
  // Zero quantities are left out, which is what the closing sentence of the transport plan relies
  // on.
  if (quantity > 0) PrintFile.write_line(label, index + 1, ": ", format_number(quantity));
}

void list_imbalance(std::string_view label, const std::vector<Extended>& quantities) {
  if (!quantities.empty()) PrintFile.write_line();
  // The index moves on even when a quantity is 0 and not printed, so {0, 5} gives a single line,
  // for place 2.
  for (int index = 0; const Extended quantity : quantities) list_quantity(label, index++, quantity);
}

void list_result(const TransportPlan& plan) {
  if (!plan.left_over.empty()) PrintFile.write_line(" The offers exceed the requirements!\n");
  if (!plan.missed.empty()) PrintFile.write_line(" The requirements exceed the offers!\n");
  PrintFile.write_line(" Minimal transport costs: ", format_number(plan.total_cost), '\n');
  PrintFile.write_line(" Transport plan (in quantity units):\n");
  for (int i = 0; i < plan.quantities.rows(); ++i) {
    for (int j = 0; j < plan.quantities.columns(); ++j) {
      list_quantity(concat(" from A", i + 1, " to Z"), j, plan.quantities(i, j));
    }
  }
  PrintFile.write_line("\n No other transports will be!");
  list_imbalance(" Missed quantity in Z", plan.missed);
  list_imbalance(" Left-over quantity in A", plan.left_over);
  PrintFile.write_line("\n Number of cycles: ", plan.cycles, '\n');
}

void list_result(const Route& route) {
  PrintFile.write_text(" Optimal route:\n\n ");
  for (const int station : route.stations) PrintFile.write_text(station + 1, ' ', ARROW, ' ');
  // The stations do not repeat the start, so the way back is added here. Stations {0, 2, 1} are
  // printed as 1, 3, 2 and this final 1.
  PrintFile.write_line("1\n");
  PrintFile.write_line(" Total expenses= ", format_number(route.total_expenses));
}

// NoResult is the first alternative of the variant, so a problem that has not been given a result
// is listed with this message too.
void list_result(NoResult /*none*/) {
  PrintFile.write_line(NUMBER_DOMAIN_MESSAGE);
}

}  // namespace

std::string costs_heading(int origin) {
  return concat(" From the origin ", origin + 1, " to the destination");
}

void list_transport_problem(const TransportProblem& problem) {
  PrintFile.write_line();
  PrintFile.write_line_in(Colour::Red,
                          problem.is_route() ? " Shortest-route problem" : " Transport problem");
  PrintFile.write_line();
  if (problem.is_route()) {
    PrintFile.write_line(" Table of expenses:");
  } else {
    list_amounts(OFFERS_HEADING, problem.offers);
    list_amounts(REQUIREMENTS_HEADING, problem.requirements);
    PrintFile.write_line("\n Table of the specific transport costs (resp. distances):");
  }
  list_costs(problem);
  PrintFile.write_text(parameter_lines());
}

void list_transport_results(const TransportProblem& problem) {
  PrintFile.write_line();
  // The overload is chosen by the type of the alternative, so a new kind of result needs its own
  // list_result before this compiles.
  std::visit([](const auto& result) { list_result(result); }, problem.result);
  if (!PrintFile.on_screen()) PrintFile.write_line();
}

}  // namespace orvalto::linalg::transport
