// Input for the file readers that no program would write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

inline std::string repeated(std::string_view piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

// The file cut off at each byte, without that byte, and with a few others in its place.
inline std::vector<std::string> damaged_copies(const std::string& file) {
  std::vector<std::string> copies;
  for (std::size_t at = 0; at < file.size(); ++at) {
    copies.push_back(file.substr(0, at));
    copies.push_back(std::string(file).erase(at, 1));
    for (const char byte : {';', ' ', '0', '9', '(', '\0', '\xff'}) {
      copies.push_back(std::string(file).replace(at, 1, 1, byte));
    }
  }
  return copies;
}

}  // namespace orvalto
