/*
 * Closes the descriptor on destruction and moves whole buffers through it, repeating calls that a
 * signal interrupts or that transfer only a part.
 */
#include "platform/descriptor.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace orvalto {

Descriptor::~Descriptor() {
  if (is_open()) close(number_);
}

bool Descriptor::write_all(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(number_, bytes.data(), bytes.size()));
    if (written <= 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool Descriptor::read_all(std::string& bytes, std::size_t limit) const {
  std::array<char, 16384> block{};
  // The limit is tested between blocks, so a read may pass it by up to 16384 bytes; the caller
  // compares the size.
  while (bytes.size() <= limit) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(number_, block.data(), block.size()));
    if (count <= 0) return count == 0;
    bytes.append(block.data(), count);
  }
  return true;
}

}  // namespace orvalto
