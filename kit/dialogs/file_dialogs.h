// Loading and saving through the file chooser. A chapter only turns its record into bytes and back:
//
//   save_file_dialog("fkt", encode(state));
//   if (const auto bytes = load_file_dialog("fkt")) decode(*bytes);
//
// The dialogs report their own failures. They leave the text screen as it was, or cleared when they
// had something to ask or to tell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalto {

enum class FileStatus : std::uint8_t {
  Ready,
  Cancelled,  // also when the user would not overwrite
  ReadFailed,
  WriteFailed,
  PrinterNotReady,
};

// How the last file or print dialog ended. The dialogs' return values say whether it is Ready.
inline FileStatus FileResult = FileStatus::Ready;

// The full path chosen in the last file dialog, or the directory typed in list_directory.
inline std::string CurrentFileName;

enum class ChooserMode : bool { Load, Save };

// Runs the chooser for the files of this extension. The chosen full path; empty when cancelled.
std::string run_file_chooser(ChooserMode mode, std::string_view extension);

// The whole contents of the file that the user chooses.
std::optional<std::string> load_file_dialog(std::string_view extension);

// Asks for a file, forces the extension, asks before overwriting, and writes. After a failure the
// old file is as it was.
bool save_file_dialog(std::string_view extension, std::string_view bytes);

// The two halves of save_file_dialog, for a caller that asks first and computes then.
// choose_save_file only sets CurrentFileName, and touches no file.
bool choose_save_file(std::string_view extension);
bool write_chosen_file(std::string_view bytes);

// The path with this extension in place of whatever follows the last point of its last component.
std::string with_extension(std::string_view path, std::string_view extension);

// Asks for a directory, lists it page by page, and leaves the window cleared.
void list_directory();

}  // namespace orvalto
