/*
 * Writes a problem as a header of three characters and a sequence of text fields, and reads it
 * back. Both directions take the sequence from fields_of, which depends on type and order, so the
 * header must be read first. Reading passes over the compiled forms and compiles the sources
 * afresh.
 */
#include "deq/problem_file.h"

#include <algorithm>
#include <vector>

#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

constexpr char FILE_MARK = 'd';
constexpr std::size_t HEADER_LENGTH = 3;

enum class Form : bool { Source, Compiled };

// The text points into the problem given to fields_of, which must outlive the field.
struct Field {
  std::string* text;
  std::string letters;
  Form form;
};

// The fields that the problem's type and order call for, in the order of the file.
std::vector<Field> fields_of(OdeProblem& problem) {
  std::vector<Field> fields;
  const auto add = [&fields](std::span<std::string> texts, std::string_view letters) {
    // A linear equation of order 2 gives two coefficient sources, their two compiled forms, then
    // the inhomogeneity in both forms.
    for (const Form form : {Form::Source, Form::Compiled}) {
      for (std::string& text : texts) fields.push_back({&text, std::string(letters), form});
    }
  };
  if (problem.is_exact()) {
    for (LinearEquationTexts& texts : std::span(problem.linear).first(problem.equation_count())) {
      add(std::span(texts.coefficients).first(problem.order), COEFFICIENT_LETTERS);
      add({&texts.inhomogeneity, 1}, INHOMOGENEITY_LETTERS);
    }
  } else {
    for (std::string& text : std::span(problem.right_side_texts).first(problem.order)) {
      add({&text, 1}, problem.allowed_letters());
    }
  }
  return fields;
}

bool read_header(std::string_view bytes, OdeProblem& problem) {
  if (bytes.size() < HEADER_LENGTH || bytes[0] != FILE_MARK) return false;
  if (!is_one_of(bytes[1], "01234") || !is_one_of(bytes[2], "12345")) return false;
  problem.type = static_cast<ProblemType>(bytes[1] - '0');
  problem.order = bytes[2] - '0';
  if (problem.type == ProblemType::LinearSystem) {
    // There is room for three linear equations, so a header d05 is read as order 3.
    problem.order = std::min(problem.order, MAX_LINEAR_EQUATIONS);
  }
  return problem.type != ProblemType::BoundaryValue || problem.order == 2;
}

bool read_fields(std::string_view bytes, OdeProblem& problem) {
  for (const Field& field : fields_of(problem)) {
    const std::optional<std::string> text = take_field(bytes);
    if (!text) return false;
    // Still taken from bytes, so that the next field starts in the right place.
    if (field.form == Form::Compiled) continue;
    if (!compiled_text(field.letters, *text)) return false;
    *field.text = *text;
  }
  return without_last_line_end(bytes).empty();
}

}  // namespace

std::string encode_problem(const OdeProblem& problem) {
  std::string bytes = concat(FILE_MARK, static_cast<int>(problem.type), problem.order);
  // fields_of needs a problem that can be written to; the copy itself is not changed.
  OdeProblem saved = problem;
  for (const Field& field : fields_of(saved)) {
    const bool source = field.form == Form::Source;
    append_field(bytes,
                 source ? *field.text : compiled_text(field.letters, *field.text).value_or(""));
  }
  return bytes;
}

bool decode_problem(std::string_view bytes, OdeProblem& problem) {
  // Starting from the present problem keeps the texts that the loaded type does not use, and a
  // failed read leaves the problem untouched.
  OdeProblem loaded = problem;
  if (!read_header(bytes, loaded) || !read_fields(bytes.substr(HEADER_LENGTH), loaded)) {
    return false;
  }
  if (!loaded.is_exact() && !loaded.is_system()) {
    loaded.edit_text = with_derivative_names(loaded.right_side_texts[loaded.order - 1]);
    // Y1 takes two characters where Z took one, so the text may have outgrown the limit.
    if (loaded.edit_text.size() > MAX_TEXT_LENGTH || !adopt_edit_text(loaded)) return false;
  }
  problem = loaded;
  return true;
}

}  // namespace orvalto::deq
