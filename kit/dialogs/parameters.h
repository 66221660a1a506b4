// The parameters p and q: which of them a problem uses, and asking for and showing their values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/real6.h"

namespace orvalto {

// What the present problem uses. Write them with set_used_parameters, which keeps them in step.
inline bool ParameterPUsed = false;
inline bool ParameterQUsed = false;
inline bool ParametersUsed = false;

struct ParameterSet {
  bool p = false;
  bool q = false;

  bool any() const { return p || q; }
  bool both() const { return p && q; }
  // For compile_formula: "", "P", "Q" or "PQ".
  std::string letters() const;
  ParameterSet without(ParameterSet other) const { return {p && !other.p, q && !other.q}; }
  ParameterSet operator|(ParameterSet other) const { return {p || other.p, q || other.q}; }
  ParameterSet& operator|=(ParameterSet other) { return *this = *this | other; }
  bool operator==(const ParameterSet&) const = default;
};

ParameterSet used_parameters();
void set_used_parameters(ParameterSet used);

// In a text as typed: the letters that stand alone, so exp(q) uses q and not p.
ParameterSet parameters_in_text(std::string_view text);
ParameterSet parameters_in_compiled(std::string_view compiled);

// The P and Q of FormulaVariables.
struct ParameterValues {
  Real6 p;
  Real6 q;
};
ParameterValues parameter_values();
void set_parameter_values(ParameterValues values);

// For each parameter in use its label, its value and `after_each`.
std::string parameter_text(std::string_view p_label = " p=", std::string_view q_label = " q=",
                           std::string_view after_each = "");
// " p=2" and " q=3", each on a line of its own.
std::string parameter_lines();

struct ParameterPrompts {
  std::string_view lead = "\n Parameter: ";
  std::string_view p = "p= ";
  // Blanks that bring the question for q under the one for p.
  int indent = 12;
  std::string_view q = "q= ";
};

// Asks for constant values of these parameters; ESC only repeats the question. Writes nothing when
// the set is empty.
void ask_parameters(ParameterSet wanted, const ParameterPrompts& prompts = {});

enum class OnEscape : std::uint8_t {
  AskAgain,
  SkipParameter,  // this parameter keeps its value, and the next one is asked
  Stop,           // a p that was already given stays
  Cancel,         // both keep their old values
};

// Asks for new values of the parameters in use, which may be given in terms of p and q. True when
// a new value is in force; AbortFlag tells whether ESC stopped or cancelled the dialog.
bool change_parameters(const ParameterPrompts& prompts, OnEscape on_escape);

}  // namespace orvalto
