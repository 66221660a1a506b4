// chooser MODE MASK: lets the user choose a file, and leaves its path in the exchange file.
#include <string>

#include "kit/screen/screen.h"
#include "picker/data_files.h"
#include "picker/dialog.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/process.h"

namespace orvalto::picker {
namespace {

// The caller's screen comes back when the chooser ends, so a message waits until it has been read.
void report_failure(std::string_view message) {
  set_graphics_mode();
  set_text_colour(Colour::Yellow);
  goto_cell(1, 2);
  write_line(message);
  write_line();
  write_line("No file is chosen.");
  press_any_key();
}

std::optional<std::string> read_required_file(std::string_view name) {
  std::string text;
  if (read_data_file(name, text) == FileError::None) return text;
  report_failure(concat("The file ", name, " is missing or cannot be read!"));
  return std::nullopt;
}

std::optional<ButtonForm> load_button_form(std::string_view name) {
  const auto text = read_required_file(name);
  if (!text) return std::nullopt;
  auto form = parse_button_form(*text);
  if (!form) report_failure(concat("The button form file ", name, " is damaged!"));
  return form;
}

bool load_palette_file(std::string_view name) {
  const auto text = read_required_file(name);
  if (!text) return false;
  const auto palette = parse_palette(*text);
  if (!palette) {
    report_failure(concat("korrumpierte Palettendatei/falsches Format\n", "The palette file ", name,
                          " is damaged!"));
    return false;
  }
  int number = 0;
  for (const auto& [red, green, blue] : *palette) set_colour_register(number++, red, green, blue);
  return true;
}

void choose_and_answer(std::string_view mode, std::string_view mask) {
  const auto form = load_button_form(FORM_FILE);
  if (!form || !load_palette_file(PALETTE_FILE)) return;
  const std::string answer = run_chooser_dialog(*form, mode, mask);
  if (write_file(EXCHANGE_FILE, answer) != FileError::None && !answer.empty()) {
    report_failure("The file name cannot be handed back!");
  }
}

void chooser_main() {
  // Whatever happens from here on, the answer of an earlier run is not taken for ours.
  delete_file(EXCHANGE_FILE);
  set_graphics_mode();
  set_full_text_window();
  set_text_background(Colour::Black);
  flush_keys();
  discard_clicks();
  choose_and_answer(command_line_word(1), command_line_word(2));
  close_graphics();
}

}  // namespace
}  // namespace orvalto::picker

int main(int argc, char** argv) {
  orvalto::start_runtime(argc, argv);
  orvalto::picker::chooser_main();
  return 0;
}
