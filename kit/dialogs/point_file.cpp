/*
 * Turns points into records of fixed length and back, and puts the load and save dialogs around
 * that. The length of a file is the one sign of a damaged file that is checked, as the records
 * carry no count or mark. confirm_loaded_points names the file from CurrentFileName, so it belongs
 * before any other file dialog.
 */
#include "kit/dialogs/point_file.h"

#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace {

constexpr std::string_view POINT_FILE_EXTENSION = "dat";
constexpr std::size_t RECORD_BYTES = 2 * REAL6_BYTES;

}  // namespace

std::string encode_points(std::span<const PointFileRecord> points) {
  std::string bytes;
  for (const auto& [x, y] : points) {
    // Both coordinates are tested before either is written, since half a record would shift those
    // after it.
    if (fits_real6(x) && fits_real6(y)) bytes += real6_to_bytes(x) + real6_to_bytes(y);
  }
  return bytes;
}

std::optional<std::vector<PointFileRecord>> decode_points(std::string_view bytes) {
  // After this test each pass of the loop has a whole record to read and remove. No bytes at all
  // pass as an empty list.
  if (bytes.size() % RECORD_BYTES != 0) return std::nullopt;
  std::vector<PointFileRecord> points;
  for (; !bytes.empty(); bytes.remove_prefix(RECORD_BYTES)) {
    points.push_back({real6_from_bytes(bytes), real6_from_bytes(bytes.substr(REAL6_BYTES))});
  }
  return points;
}

bool save_points_dialog(std::span<const PointFileRecord> points) {
  return save_file_dialog(POINT_FILE_EXTENSION, encode_points(points));
}

std::optional<std::vector<PointFileRecord>> load_points_dialog(EmptyPointFile empty) {
  const auto bytes = load_file_dialog(POINT_FILE_EXTENSION);
  clear_window();
  if (!bytes) return std::nullopt;
  auto points = decode_points(*bytes);
  if (points && (!points->empty() || empty == EmptyPointFile::Taken)) return points;
  show_error_and_wait(" Wrong format of data!");
  // load_file_dialog has left Ready, because the bytes could be read, so the status is corrected
  // here.
  FileResult = FileStatus::ReadFailed;
  return std::nullopt;
}

void confirm_loaded_points(std::vector<PointFileRecord>& points, std::size_t limit) {
  write_line();
  write_line(" The file ", CurrentFileName, " contains ", points.size(), " points.");
  if (points.size() > limit) {
    write_line(" Warning! Only the first ", limit, " points will be considered!");
    // With 120 points and a limit of 100, the message above still says 120 and the first 100 are
    // kept.
    points.resize(limit);
  }
  press_any_key();
}

}  // namespace orvalto
