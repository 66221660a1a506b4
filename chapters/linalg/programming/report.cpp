/*
 * Lists a linear program and its result as text in the shared PrintFile. The problem is built from
 * the typed rows, the result from program.solution, which must already have been solved for the
 * present rows, p and q. Only an optimum has values to list; the other outcomes give a single
 * message.
 */
#include "chapters/linalg/programming/report.h"

#include "chapters/linalg/problem_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/text/number_text.h"

namespace orvalto::linalg::programming {
namespace {

void list_optimum(const Solution& solution, bool maximise) {
  PrintFile.write_line(
      maximise ? " Maximum of OF: " : " Minimum of OF: ", format_number(solution.optimum), '\n');
  PrintFile.write_line(" Optimal values of the variables:\n");
  // Nonbasic variables are covered by the sentence after the loop. The order is that of the basis,
  // so x3 may come before x1.
  for (const int variable : solution.basic_variables) {
    PrintFile.write_line(" x", variable + 1, " = ", format_number(solution.values[variable]));
  }
  PrintFile.write_line("\n All other variables are equal to 0.\n");
  // Includes the cycles of earlier tries when the solver had to start again.
  PrintFile.write_line(" Number of cycles: ", solution.cycles);
}

}  // namespace

void list_linear_program(const LinearProgram& program) {
  const ProgramDisplay display = build_program_display(program);
  PrintFile.write_line("\n Problem:");
  PrintFile.write_line(' ', display.objective, '\n');
  for (const std::string& line : display.constraints) PrintFile.write_line(' ', line);
  PrintFile.write_line("\n ", display.sign_conditions);
  if (ParametersUsed) PrintFile.write_text('\n', parameter_lines());
  PrintFile.write_line();
}

void list_linear_program_results(const LinearProgram& program) {
  PrintFile.write_line();
  switch (program.solution.outcome) {
    case Outcome::Optimal: list_optimum(program.solution, program.maximise); break;
    case Outcome::Unbounded:
      PrintFile.write_line(program.maximise ? " The maximum of OF is infinity!"
                                            : " The minimum of OF is  - infinity!");
      break;
    case Outcome::Infeasible: PrintFile.write_line(" The problem has no feasible solution!"); break;
    case Outcome::OutOfDomain: PrintFile.write_line(NUMBER_DOMAIN_MESSAGE); break;
  }
  PrintFile.write_line();
}

}  // namespace orvalto::linalg::programming
