#include "picker/dialog.h"

#include <tuple>

#include "kit/screen/keys.h"
#include "picker/lists.h"
#include "picker/name_panel.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/input.h"

namespace orvalto::picker {
namespace {

constexpr std::string_view LOAD_MODE = "laden";
constexpr std::string_view SAVE_MODE = "speichern";

// In a caption of the information panel this stands for the current directory.
constexpr std::string_view PATH_MARK = "<path>";

// In hundredths of a second.
constexpr int DRIVE_ECHO_TIME = 50;
constexpr int INVALID_DRIVE_TIME = 70;

enum class Outcome : std::uint8_t { Open, Confirmed, Cancelled };

struct Dialog {
  ButtonForm form;
  bool saving = false;
  std::string_view mask;
  ChooserLists lists;
  // The name itself, not its slot: paging must not change what has been chosen.
  std::string chosen;
  Outcome outcome = Outcome::Open;
};

std::string chosen_path(const Dialog& dialog) {
  if (dialog.chosen.empty()) return "";
  const std::string directory = get_current_dir();
  return concat(directory, directory.ends_with('\\') ? "" : "\\", dialog.chosen);
}

void draw_instructions(const Dialog& dialog) {
  constexpr int X = 30;
  draw_button(dialog.form.instruction_panel);
  if (dialog.saving) {
    out_text_at(X, 410, "You have two possibilities:");
    out_text_at(X, 428, "1) Choose an existing file name and confirm");
    out_text_at(X, 436, "2) New file name");
  } else {
    out_text_at(X, 420, "Choose a file name and confirm.");
  }
}

void draw_info_panel(ButtonRecord panel) {
  for (std::string& caption : panel.captions) {
    const std::size_t mark = caption.find(PATH_MARK);
    if (mark == std::string::npos) continue;
    caption.erase(mark, PATH_MARK.size());
    const std::size_t room = std::max(caption_room(panel), caption.size()) - caption.size();
    caption.insert(mark, fitting_tail(get_current_dir(), room));
  }
  draw_button(panel);
}

void show_page(ListButtons& buttons, const NameList& list) {
  for (int i = 0; i < SLOT_COUNT; ++i) {
    ButtonRecord& slot = buttons.slots[i];
    const std::string name = slot_name(list, i);
    slot.captions[0] = name.empty() ? " " : fitting_head(name, caption_room(slot));
    draw_button(slot);
  }
}

// Shows the current directory, with nothing chosen.
void show_directory(Dialog& dialog) {
  dialog.lists = scan_directory(dialog.mask);
  dialog.chosen.clear();
  ButtonForm& form = dialog.form;
  for (const ButtonRecord* button :
       {&form.directories.page_up, &form.directories.page_down, &form.files.page_up,
        &form.files.page_down, &form.ok, &form.cancel, &form.new_drive}) {
    draw_button(*button);
  }
  if (dialog.saving) draw_button(form.new_file_name);
  draw_button(form.name_holder);
  draw_info_panel(form.info_panel);
  show_chosen_name(form.name_panel, dialog.chosen);
  show_page(form.directories, dialog.lists.directories);
  show_page(form.files, dialog.lists.files);
}

void choose_name(Dialog& dialog, const std::string& name) {
  dialog.chosen = name;
  show_chosen_name(dialog.form.name_panel, name);
}

void enter_directory(Dialog& dialog, const std::string& name) {
  if (name.empty()) return;
  if (change_directory(name)) {
    show_directory(dialog);
  } else {
    show_error_message("Unreadable directory");
  }
}

// The next key; EXTENDED_KEY for one without a character, whose scan code is passed over.
char read_character() {
  const char key = read_key();
  if (key == EXTENDED_KEY) read_key();
  return key;
}

void change_drive(Dialog& dialog) {
  write_text("New drive:  ");
  char letter = 0;
  while (!is_letter(letter)) letter = upper_case_letter(read_character());
  write_text(letter, ':');
  delay_hundredths(DRIVE_ECHO_TIME);
  clear_message_line();
  if (drive_exists(letter)) {
    enter_directory(dialog, concat(letter, ':'));
    return;
  }
  show_error_message("Invalid drive !");
  delay_hundredths(INVALID_DRIVE_TIME);
  clear_message_line();
}

void confirm(Dialog& dialog) {
  if (chosen_path(dialog).size() > MAX_TEXT_LENGTH) {
    show_error_message("The path is too long");
  } else {
    dialog.outcome = Outcome::Confirmed;
  }
}

// Whether the click is on the button, which then goes down and comes up again.
bool presses(const Click& click, const ButtonRecord& button) {
  if (!pointer_inside_button(button, click.x, click.y)) return false;
  press_button(button);
  return true;
}

// False when the click is on neither of the list's page buttons.
bool serve_paging(const Click& click, ListButtons& buttons, NameList& list) {
  if (presses(click, buttons.page_up)) {
    page_up(list);
  } else if (presses(click, buttons.page_down)) {
    page_down(list);
  } else {
    return false;
  }
  show_page(buttons, list);
  return true;
}

// False when the click is on neither of the lists.
bool serve_lists(Dialog& dialog, const Click& click) {
  if (serve_paging(click, dialog.form.directories, dialog.lists.directories)) return true;
  if (serve_paging(click, dialog.form.files, dialog.lists.files)) return true;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    if (presses(click, dialog.form.directories.slots[i])) {
      enter_directory(dialog, slot_name(dialog.lists.directories, i));
      return true;
    }
    if (presses(click, dialog.form.files.slots[i])) {
      choose_name(dialog, slot_name(dialog.lists.files, i));
      return true;
    }
  }
  return false;
}

void serve_click(Dialog& dialog, const Click& click) {
  if (click.button != MouseButtons::Left) return;
  const ButtonForm& form = dialog.form;
  clear_message_line();
  if (presses(click, form.ok)) {
    confirm(dialog);
  } else if (presses(click, form.cancel)) {
    dialog.outcome = Outcome::Cancelled;
  } else if (dialog.saving && presses(click, form.new_file_name)) {
    choose_name(dialog, ask_new_file_name(form.name_panel, dialog.chosen));
  } else if (!serve_lists(dialog, click) && presses(click, form.new_drive)) {
    change_drive(dialog);
  }
}

void serve_key(Dialog& dialog, char key) {
  // Enter confirms whatever the form says: a damaged one may leave no button to be clicked.
  const bool is_hotkey = key != EXTENDED_KEY && key == dialog.form.ok.hotkey;
  if (!is_hotkey && key != Key::Enter) return;
  press_button(dialog.form.ok);
  confirm(dialog);
}

void chooser_button_loop(Dialog& dialog) {
  while (dialog.outcome == Outcome::Open) {
    // Clicks first: the Enter that quickly follows one confirms what the click has chosen.
    if (const auto click = take_click()) {
      serve_click(dialog, *click);
    } else if (key_pressed()) {
      serve_key(dialog, read_character());
    } else {
      wait_for_input();
    }
  }
}

}  // namespace

std::string run_chooser_dialog(const ButtonForm& form, std::string_view mode,
                               std::string_view mask) {
  const std::string saved_directory = get_current_dir();
  Dialog dialog{.form = form, .saving = mode == SAVE_MODE, .mask = mask};
  dialog.form.name_holder.captions[0] = dialog.form.name_holder.captions[1] = " ";
  for (const ButtonRecord& panel : form.fixed_panels) draw_button(panel);
  draw_instructions(dialog);
  show_directory(dialog);
  chooser_button_loop(dialog);

  const bool answered =
      dialog.outcome == Outcome::Confirmed && (mode == LOAD_MODE || mode == SAVE_MODE);
  std::string answer = answered ? chosen_path(dialog) : "";
  // Should the directory have vanished meanwhile, the answer is good all the same.
  std::ignore = change_directory(saved_directory);
  return answer;
}

}  // namespace orvalto::picker
