/*
 * Turns a problem into the bytes of its file and back. Both directions share one order of rows:
 * offers, requirements, then costs, or for a route the costs alone behind a letter. Decoding first
 * splits the bytes into rows, then accepts them only if has_shape finds the tables consistent.
 */
#include "chapters/linalg/transport/file.h"

#include <algorithm>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_fields.h"

namespace orvalto::linalg::transport {
namespace {

constexpr char SYMMETRIC_LETTER = 'n';
constexpr char ASYMMETRIC_LETTER = 'u';

// No rows when the bytes are anything but whole rows.
std::vector<Entries> decode_rows(std::string_view bytes) {
  const std::optional<FileFields> fields = split_fields(without_last_line_end(bytes));
  // The empty list needs no error of its own, since both decoders refuse a problem without rows.
  if (!fields || !fields->rest.empty()) return {};
  std::vector<Entries> rows;
  for (const std::string& text : fields->texts) rows.push_back(split_row(text));
  return rows;
}

bool has_shape(const TransportProblem& problem, std::size_t origins, std::size_t destinations) {
  const auto is_whole = [=](const Entries& row) { return row.size() == destinations; };
  const std::size_t limit = problem.limit();
  // Two offers and three requirements need two cost rows of three entries each. A route passes its
  // row count twice, which demands a square table.
  return std::min(origins, destinations) > 0 && std::max(origins, destinations) <= limit &&
         problem.costs.size() == origins && std::ranges::all_of(problem.costs, is_whole);
}

}  // namespace

std::string encode_problem(const TransportProblem& problem) {
  std::string bytes;
  // The letter has no separator behind it; the decoder cuts off exactly one character.
  if (problem.kind == ProblemKind::SymmetricRoute) bytes += SYMMETRIC_LETTER;
  if (problem.kind == ProblemKind::AsymmetricRoute) bytes += ASYMMETRIC_LETTER;
  for (const std::string& row : problem_rows(problem)) append_field(bytes, row_in_file(row));
  return bytes;
}

std::optional<TransportProblem> decode_transport_problem(std::string_view bytes) {
  const std::vector<Entries> rows = decode_rows(bytes);
  // Guards rows[0] and rows[1]. Two rows without costs pass here but fail in has_shape.
  if (rows.size() < 2) return std::nullopt;
  TransportProblem problem;
  problem.offers = rows[0];
  problem.requirements = rows[1];
  problem.costs.assign(rows.begin() + 2, rows.end());
  if (!has_shape(problem, problem.offers.size(), problem.requirements.size())) return std::nullopt;
  return problem;
}

std::optional<TransportProblem> decode_route_problem(std::string_view bytes) {
  // front() and substr(1) need at least one character. Any letter but "u" is read as symmetric.
  if (bytes.empty()) return std::nullopt;
  TransportProblem problem;
  problem.kind = bytes.front() == ASYMMETRIC_LETTER ? ProblemKind::AsymmetricRoute
                                                    : ProblemKind::SymmetricRoute;
  problem.costs = decode_rows(bytes.substr(1));
  if (!has_shape(problem, problem.costs.size(), problem.costs.size())) return std::nullopt;
  return problem;
}

}  // namespace orvalto::linalg::transport
