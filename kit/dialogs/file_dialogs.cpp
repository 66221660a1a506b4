/*
 * Gets a path from a separate chooser program and loads or saves the bytes of the file it names.
 * The chooser hands its answer over as the content of EXCHANGE_FILE, and a file that cannot be
 * read there counts as no answer. The path then stays in CurrentFileName, where write_chosen_file
 * finds it, so choose_save_file has to succeed first. Load and save end through end_dialog or
 * fail_dialog, which leave the outcome in FileResult.
 */
#include "kit/dialogs/file_dialogs.h"

#include "kit/screen/screen.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/process.h"

namespace orvalto {
namespace {

constexpr std::string_view INVALID_FILE_NAME = " Invalid file name!";

// Ends a dialog with this status; true when it is Ready.
bool end_dialog(FileStatus status) {
  FileResult = status;
  return status == FileStatus::Ready;
}

// False for the failure statuses passed here, so a saving dialog can return this call directly.
bool fail_dialog(FileStatus status, std::string_view message) {
  clear_window();
  show_error_and_wait(message);
  return end_dialog(status);
}

bool may_overwrite(std::string_view path) {
  clear_window();
  write_line();
  write_line(' ', path);
  write_text(" already exists. Overwrite (y/n)? ");
  const bool yes = read_yes_or_no();
  clear_window();
  return yes;
}

}  // namespace

// Cancelling, a chooser that would not run and an unreadable answer give the same empty path,
// which both callers report as Cancelled.
std::string run_file_chooser(ChooserMode mode, std::string_view extension) {
  // A chooser that ends without an answer must not leave an earlier one to be read.
  delete_file(EXCHANGE_FILE);
  const std::string_view mode_word = mode == ChooserMode::Load ? "laden" : "speichern";
  std::string path;
  if (!exec_program("CHOOSER.exe", concat(mode_word, " *.", extension))) {
    restore_text_mode();
    open_page();
    show_error_and_wait(" The file chooser could not be run!");
  } else if (read_file(EXCHANGE_FILE, path) != FileError::None) {
    path.clear();
  }
  delete_file(EXCHANGE_FILE);
  return path;
}

std::optional<std::string> load_file_dialog(std::string_view extension) {
  CurrentFileName = run_file_chooser(ChooserMode::Load, extension);
  if (CurrentFileName.empty()) {
    end_dialog(FileStatus::Cancelled);
    return std::nullopt;
  }
  std::string bytes;
  if (read_file(CurrentFileName, bytes) != FileError::None) {
    fail_dialog(FileStatus::ReadFailed, " The file cannot be read!");
    return std::nullopt;
  }
  end_dialog(FileStatus::Ready);
  return bytes;
}

bool save_file_dialog(std::string_view extension, std::string_view bytes) {
  return choose_save_file(extension) && write_chosen_file(bytes);
}

bool choose_save_file(std::string_view extension) {
  CurrentFileName = run_file_chooser(ChooserMode::Save, extension);
  if (CurrentFileName.empty()) return end_dialog(FileStatus::Cancelled);
  // The extension is settled before the file is looked for, so that the question about overwriting
  // concerns the very file that will be written.
  CurrentFileName = with_extension(CurrentFileName, extension);
  if (file_exists(CurrentFileName) && !may_overwrite(CurrentFileName)) {
    return end_dialog(FileStatus::Cancelled);
  }
  // The length comes first, so check_writable is not asked about a path that is too long.
  if (CurrentFileName.size() > MAX_TEXT_LENGTH ||
      check_writable(CurrentFileName) != FileError::None) {
    return fail_dialog(FileStatus::WriteFailed, INVALID_FILE_NAME);
  }
  return end_dialog(FileStatus::Ready);
}

bool write_chosen_file(std::string_view bytes) {
  if (write_file(CurrentFileName, bytes) != FileError::None) {
    return fail_dialog(FileStatus::WriteFailed, INVALID_FILE_NAME);
  }
  return end_dialog(FileStatus::Ready);
}

std::string with_extension(std::string_view path, std::string_view extension) {
  // Whichever comes last decides: in C:\a.b\f it is the backslash, so the point of the directory
  // is left alone and "dat" gives C:\a.b\f.dat.
  const std::size_t point = path.find_last_of(".\\");
  if (point == std::string_view::npos || path[point] != '.') return concat(path, '.', extension);
  // F.FKT keeps its spelling, since F.fkt may be another file.
  if (lower_case(path.substr(point + 1)) == lower_case(extension)) return std::string(path);
  return concat(path.substr(0, point), '.', extension);
}

}  // namespace orvalto
