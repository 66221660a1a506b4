// The functions menu, with the dialogs for double integrals, derivatives and tangent planes.
#include <algorithm>
#include <array>
#include <cstdint>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/double_integral.h"
#include "chapters/manyvar/planes.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::manyvar {
namespace {

// The values are the menu's numbers, counted from 1, so the order must match TOOLS. is_available
// also relies on Input and all that follows it standing behind the tools that need a function.
enum class Tool : std::uint8_t {
  Graphics = 1,
  DoubleIntegral,
  Derivatives,
  Minimization,
  Input,
  Load,
  Save,
  ReadDirectory,
  Menu,
};
constexpr std::array<std::string_view, 9> TOOLS{
    "Graphics",      "Double integral", "Derivatives etc.", "Minimization", "Input",
    "Load function", "Save function",   "Read directory",   "Menu ↑"_cp,
};

constexpr int RESULT_COLUMN = 10;
constexpr int RESULT_ROW = 12;
constexpr Extended LEAST_DISTANCE = 1e-7L;
// Compared with the square of a length: a normal of length 0.003 gives 9e-6 and is refused, one of
// 0.004 gives 1.6e-5 and passes.
constexpr Extended LEAST_SQUARED_GRADIENT = 1e-5L;

// The bounds of y are compiled with X as their only letter, because they are evaluated along x.
// Giving up at any of the four questions drops the whole region.
std::optional<Region> input_region() {
  Region region;
  write_text(" y_lower(x)= ");
  if (!input_formula("X", region.y_lower)) return std::nullopt;
  write_text(" y_upper(x)= ");
  if (!input_formula("X", region.y_upper)) return std::nullopt;
  write_text(" x_lower =   ");
  if (!input_real(region.x_lower)) return std::nullopt;
  write_text(" x_upper =   ");
  if (!input_real(region.x_upper)) return std::nullopt;
  return region;
}

void double_integral_dialog(const Function& function) {
  write_line("\n F= ", function.text, "\n\n Domain of integration:\n");
  const std::optional<Region> region = input_region();
  if (!region) return;

  // Normally row 12, but further down when the input has already reached beyond it. The row is
  // kept, so that the result can overwrite the waiting message.
  const int row = std::max(RESULT_ROW, cursor_row());
  goto_cell(RESULT_COLUMN, row);
  write_in(Colour::Red, "Please wait!  ");
  write_text("(ESC = break off)");
  const SimpsonResult integral = double_integral(function.compiled, *region);
  goto_cell(RESULT_COLUMN, row);
  clear_to_line_end();
  switch (integral.outcome) {
    // The user broke off himself, so there is nothing to show and no key to wait for.
    case SimpsonOutcome::BrokenOff: return;
    case SimpsonOutcome::Converged: write_text("Integral= ", format_number(integral.value)); break;
    case SimpsonOutcome::Undefined:
      write_in(Colour::Red, "Domain of definition was leaved !!");
      break;
    default: write_in(Colour::Red, "The integral cannot be calculated!");
  }
  press_any_key();
}

// Any key but Y is a no.
bool confirmed(std::string_view question) {
  write_text('\n', question);
  const bool yes = upper_case_letter(read_single_key()) == 'Y';
  write_line();
  return yes;
}

// One value for each letter, asked in this column; nothing after ESC.
std::optional<SearchPoint> input_point(std::string_view letters, int column = 2) {
  SearchPoint point;
  for (const char letter : letters) {
    goto_cell(column, cursor_row());
    write_text(letter, "= ");
    // The new coordinate is appended first and then filled in, so a point given back has one
    // number for each letter, in their order.
    if (!input_real(point.emplace_back())) return std::nullopt;
  }
  return point;
}

std::optional<SearchPoint> input_named_point(std::string_view name, std::string_view letters) {
  // Puts the input to the right of the name, and the further coordinates below the first one.
  constexpr int BEHIND_NAME = 7;
  write_text(name);
  return input_point(letters, BEHIND_NAME);
}

// These two give false when ESC has ended the whole dialog.

bool offer_directional_derivatives(const Function& function, const PartialDerivatives& partials) {
  // Each round asks for a fresh pair of points. A bad pair is only reported, and the question
  // comes again; ESC at a coordinate ends the dialog.
  while (confirmed(" To calculate derivative in a direction (y/n)? ")) {
    write_line(" It will be calculated the derivative at P1 in direction to P2.");
    write_line(" Give the coordinates of these points:");
    const auto from = input_named_point(" P1:", function.letters);
    if (!from) return false;
    const auto to = input_named_point(" P2:", function.letters);
    if (!to) return false;
    const Vector way = difference(*from, *to);
    // This must come before the division by the length below, which would be by zero for two equal
    // points.
    if (length_of(way) < LEAST_DISTANCE) {
      write_line(" The distance is too small!");
    } else if (const auto gradient = gradient_at(function, partials, *from)) {
      // The gradient's part along the way, whose length is divided out: gradient (2, 1) and way
      // (3, 4) give 10 / 5 = 2.
      write_line(" derivative= ", format_number(dot(*gradient, way) / length_of(way)));
    } else {
      write_line(" The derivative is not defined!");
    }
  }
  return true;
}

bool offer_distances(const Plane& plane) {
  while (confirmed(" To calculate the distance of a point to this plane (y/n)? ")) {
    write_line(" Coordinates of the point:");
    const auto point = input_point("xyz");
    if (!point) return false;
    write_line(" Distance= ", format_number(plane.distance_to(*point)));
  }
  return true;
}

// Writes the plane, or why there is none.
std::optional<Plane> show_tangent_plane(const Function& function,
                                        const PartialDerivatives& partials,
                                        const SearchPoint& point) {
  // Value and gradient are tested apart, since a function can have a value at a point where a
  // derivative has none. The message tells the two cases apart.
  const Value value = function(point);
  const std::optional<Vector> gradient = gradient_at(function, partials, point);
  if (!value || !gradient) {
    write_line(value ? " The gradient does not exist!" : " Wrong point!");
    return std::nullopt;
  }
  Plane plane = tangent_plane(point, *value, *gradient);
  // Without a normal of some length the plane has no direction, so it is not handed on to the
  // distance dialog.
  if (dot(plane.normal, plane.normal) < LEAST_SQUARED_GRADIENT) {
    write_line(" The length of the gradient is zero!");
    return std::nullopt;
  }
  write_line(" Tangent plane:  ", tangent_plane_text(plane, point.size()));
  return plane;
}

void offer_tangent_planes(const Function& function, const PartialDerivatives& partials) {
  // Two variables give the tangent plane of the surface over x and y, three that of the level
  // surface through the point. For other counts the question is not even asked.
  const bool level_surface = function.letters.size() == 3;
  if (function.letters.size() != 2 && !level_surface) return;
  while (confirmed(concat(" To calculate a tangent plane ",
                          level_surface ? "for a level surface " : "", "(y/n)? "))) {
    write_line(" Through which point?");
    const auto point = input_point(function.letters);
    if (!point) return;
    const std::optional<Plane> plane = show_tangent_plane(function, partials, *point);
    // A point without a plane leads back to the question; only ESC in the distance dialog ends the
    // loop here.
    if (plane && !offer_distances(*plane)) return;
  }
}

void derivatives_and_planes(const Function& function) {
  // The derivatives are formed once and shared by both dialogs that follow. If a single one fails,
  // neither is offered.
  const std::optional<PartialDerivatives> partials = build_partial_derivatives(function);
  write_line("\n F = ", function.text, '\n');
  if (!partials) {
    write_line(" The derivatives were not found!");
    return press_any_key();
  }
  for (std::size_t k = 0; k < function.letters.size(); ++k) {
    write_line(" F'", function.letters[k], "= ", partials->texts[k]);
  }
  // ESC in the first dialog skips the second as well.
  if (offer_directional_derivatives(function, *partials)) offer_tangent_planes(function, *partials);
}

bool is_available(const Function& function, Tool tool) {
  // Both work over the plane of x and y, so the letters must be exactly "xy"; a function of x
  // alone or of x, y and z will not do.
  if (tool == Tool::Graphics || tool == Tool::DoubleIntegral) {
    return !function.text.empty() && function.letters == "xy";
  }
  // Without a function there remain Input, Load, Read directory and Menu. Save stands behind Input
  // in the order but needs a text, so it is taken out by name.
  return !function.text.empty() || (tool >= Tool::Input && tool != Tool::Save);
}

void run_tool(ManyVarState& state, Tool tool) {
  switch (tool) {
    case Tool::Graphics: return surface_plot(state.function);
    case Tool::DoubleIntegral: return double_integral_dialog(state.function);
    case Tool::Derivatives: return derivatives_and_planes(state.function);
    // The results menu opens however the minimization went, and itself decides which items it can
    // offer.
    case Tool::Minimization: minimize_current_function(state); return results_menu(state);
    case Tool::Input: input_function_or_equations(state, Loaded::No); return;
    case Tool::Load:
      // The loaded text goes through the usual input, where it is compiled and can still be
      // changed. A failed load leaves the present function alone.
      if (load_function_file(state)) input_function_or_equations(state, Loaded::Yes);
      return;
    case Tool::Save: return save_function_file(state);
    case Tool::ReadDirectory: return list_directory();
    case Tool::Menu: return;
  }
}

}  // namespace

void functions_menu(ManyVarState& state) {
  const auto available = [&state](int item) {
    // The menu's number is the Tool itself, without a shift.
    return is_available(state.function, static_cast<Tool>(item));
  };
  // Input merely gets the loop started. The menu also begins on Input each time, whatever was
  // chosen before.
  for (Tool tool = Tool::Input; tool != Tool::Menu;) {
    tool = static_cast<Tool>(choose_tool(TOOLS, static_cast<int>(Tool::Input), available));
    run_tool(state, tool);
  }
}

}  // namespace orvalto::manyvar
