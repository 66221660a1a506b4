#pragma once

#include <string>
#include <string_view>

namespace orvalto {

// Owns a file descriptor; negative means none.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int number() const { return number_; }
  bool is_open() const { return number_ >= 0; }

  [[nodiscard]] bool write_all(std::string_view bytes) const;
  // Appends to `bytes` until the end of the file, or until they are more than `limit`.
  [[nodiscard]] bool read_all(std::string& bytes, std::size_t limit) const;

 private:
  int number_;
};

}  // namespace orvalto
