/*
 * Runs the session on one problem: it is typed or loaded, its parameters are adopted, it is solved
 * and shown, and the result menu then works on it. The one TransportProblem belongs to
 * run_transport_chapter and goes by reference through the steps, carrying entries and latest
 * result together. New or corrected entries pass through adopt_entries, so that parameters are
 * settled before evaluation; a changed parameter goes straight to solve_and_show.
 */
#include "chapters/linalg/transport/chapter.h"

#include <array>
#include <utility>

#include "chapters/linalg/problem_dialogs.h"
#include "chapters/linalg/transport/dialogs.h"
#include "chapters/linalg/transport/file.h"
#include "chapters/linalg/transport/report.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace linalg::transport {
namespace {

enum class Source : std::uint8_t {
  NewTransport = 1,
  LoadTransport,
  NewRoute,
  LoadRoute,
  ReadDirectory,
  PreviousMenu,
};

Source select_transport_problem() {
  // The captions stand in the order of Source, because the choice, counted from 1, is cast to it.
  // A new caption needs its enumerator at the same position.
  constexpr std::array<std::string_view, 6> CAPTIONS = {
      "New transport problem",       "Load transport problem", "New shortest-route problem",
      "Load shortest-route problem", "Read directory",         "Previous menu"};
  return static_cast<Source>(select_problem_source(CAPTIONS, 11, 39, 1));
}

void write_problem(const TransportProblem& problem, Listing listing) {
  write_listing(listing, [&] { list_transport_problem(problem); });
}

void write_result(const TransportProblem& problem, Listing listing) {
  write_listing(listing, [&] { list_transport_results(problem); });
}

void show_transport_results(const TransportProblem& problem) {
  write_result(problem, Listing::Show);
  press_any_key();
}

// False when ESC broke off the search for a route.
bool solve_transport_problem(TransportProblem& problem) {
  // Cleared first, so that a way out without a new result leaves NoResult and not the figures of
  // older entries.
  problem.result = NoResult{};
  const std::optional<EvaluatedProblem> evaluated = evaluate_transport_problem(problem);
  if (!evaluated) return true;
  for (int told = 0; told < evaluated->negative_values; ++told) {
    show_error_and_wait(" One of your values is negative! I put him equal to 0!");
  }
  if (!problem.is_route()) {
    // No plan comes back when the total does not fit a real6 or the cycles run out. The result
    // then stays NoResult, but true is returned, so the result listing still appears.
    if (const auto plan = optimise_plan(evaluated->table)) problem.result = *plan;
    return true;
  }
  write_line_in(Colour::Red, " Please wait (or ESC)!");
  const std::optional<Route> route = search_shortest_route(evaluated->table.costs);
  // Nothing in `route` means ESC. A route whose total is too large also leaves NoResult, yet
  // counts as solved and is listed.
  if (route && fits_real6(route->total_expenses)) problem.result = *route;
  return route.has_value();
}

void solve_and_show(TransportProblem& problem) {
  if (solve_transport_problem(problem)) show_transport_results(problem);
}

// For entries that are new or have changed.
void adopt_entries(TransportProblem& problem, ParameterSet known) {
  adopt_parameters(parameters_in_rows(problem_rows(problem)), known);
  solve_and_show(problem);
}

std::optional<TransportProblem> obtain_transport_problem() {
  std::optional<TransportProblem> loaded;
  // A failed load and the directory listing leave `loaded` empty and bring the menu back. Typing
  // returns at once, even when broken off, which the caller treats like the previous menu.
  while (!loaded) {
    switch (select_transport_problem()) {
      case Source::NewTransport: return type_transport_problem();
      case Source::NewRoute: return type_route_problem();
      case Source::LoadTransport:
        loaded = load_problem_file(TRANSPORT_EXTENSION, decode_transport_problem);
        break;
      case Source::LoadRoute:
        loaded = load_problem_file(ROUTE_EXTENSION, decode_route_problem);
        break;
      case Source::ReadDirectory: list_directory(); break;
      case Source::PreviousMenu: return std::nullopt;
    }
  }
  set_used_parameters({});
  write_problem(*loaded, Listing::Show);
  // The answer is not needed: the caller adopts and solves the entries whether or not they were
  // corrected.
  correct_transport_problem(*loaded, Correction::Quit);
  return loaded;
}

// An input that is broken off leaves the problem as it was.
bool input_transport_problem(TransportProblem& problem) {
  std::optional<TransportProblem> given = obtain_transport_problem();
  if (!given) return false;
  problem = std::move(*given);
  // The problem is already replaced here, so ESC in the route search still counts as an input, and
  // the menu opens without a result.
  adopt_entries(problem, {});
  return true;
}

void transport_menu_step(TransportProblem& problem, ResultAction action) {
  switch (action) {
    case ResultAction::ShowResult: show_transport_results(problem); break;
    case ResultAction::PrintResult: write_result(problem, Listing::Print); break;
    case ResultAction::ShowProblem:
      write_problem(problem, Listing::Show);
      press_any_key();
      break;
    case ResultAction::PrintProblem: write_problem(problem, Listing::Print); break;
    case ResultAction::ModifyProblem:
      write_problem(problem, Listing::Show);
      // Without a correction the old result still belongs to the entries, and nothing is solved
      // again.
      if (correct_transport_problem(problem, Correction::Requirements)) {
        adopt_entries(problem, used_parameters());
      }
      break;
    case ResultAction::SaveProblem:
      save_file_dialog(problem.is_route() ? ROUTE_EXTENSION : TRANSPORT_EXTENSION,
                       encode_problem(problem));
      break;
    case ResultAction::NewProblem: input_transport_problem(problem); break;
    case ResultAction::ChangeParameter:
      ask_changed_parameters();
      solve_and_show(problem);
      break;
    case ResultAction::Quit: break;
  }
}

}  // namespace
}  // namespace linalg::transport

void run_transport_chapter() {
  linalg::transport::TransportProblem problem;
  if (!linalg::transport::input_transport_problem(problem)) return;
  linalg::repeat_result_menu(
      [&](ResultAction action) { linalg::transport::transport_menu_step(problem, action); });
}

}  // namespace orvalto
