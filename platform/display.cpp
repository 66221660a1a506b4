/*
 * Maps the display shared through an inherited descriptor, or makes a private one on first use,
 * and lets processes sleep on counters kept in it. Attaching has to come before that first use,
 * since references already handed out would keep pointing to the private one.
 */
#include "platform/display.h"

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace orvalto {
namespace {

Display* current_display = nullptr;

}  // namespace

void SharedCounter::advance() {
  // The count changes before the wake, and the kernel compares it with `seen` before sleeping, so
  // an advance in between is not missed.
  ++value_;
  syscall(SYS_futex, &value_, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void SharedCounter::wait_while(std::uint32_t seen, Timeout timeout) const {
  const long milliseconds = timeout ? std::max<long>(timeout->count(), 0) : 0;
  const timespec limit{.tv_sec = milliseconds / 1000, .tv_nsec = milliseconds % 1000 * 1'000'000};
  syscall(SYS_futex, &value_, FUTEX_WAIT, seen, timeout ? &limit : nullptr, nullptr, 0);
}

bool attach_display() {
  const char* variable = std::getenv(DISPLAY_VARIABLE);
  if (variable == nullptr) return false;
  const int descriptor = std::atoi(variable);
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || status.st_size != sizeof(Display)) return false;
  void* memory = mmap(nullptr, sizeof(Display), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  if (memory == MAP_FAILED) return false;
  current_display = static_cast<Display*>(memory);
  return true;
}

Display& display() {
  if (current_display == nullptr) [[unlikely]] {
    static const auto own = std::make_unique<Display>();
    current_display = own.get();
  }
  return *current_display;
}

}  // namespace orvalto
