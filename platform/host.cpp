/*
 * Creates a Display in shared memory, starts a program on it and passes input through it. start
 * builds things in the order they depend on each other: the memory, the signal handlers that
 * report to a counter inside it, the private directory, then the program. Each input method
 * changes the shared state first and advances the input counter last, so a woken program finds the
 * news. The activity counter works the other way and wakes the host. The destructor ends the
 * programs before it takes away what they use.
 */
#include "platform/host.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/text.h"

namespace orvalto {
namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a save that is under way.
constexpr std::chrono::seconds TIME_TO_END{5};

std::atomic<SharedCounter*> signal_listener = nullptr;
std::atomic<int> received_ending_signal = 0;

void note_signal(int signal) {
  // The handler can interrupt code between a failed call and its look at errno, so the value must
  // survive.
  const int saved_errno = errno;
  if (signal != SIGCHLD) received_ending_signal = signal;
  if (SharedCounter* listener = signal_listener) listener->advance();
  errno = saved_errno;
}

// No SA_RESTART for the ending signals: a host that is blocked in a read must notice them.
void listen_for_signals() {
  for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction action {};
    action.sa_handler = note_signal;
    action.sa_flags = signal == SIGCHLD ? SA_RESTART : 0;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

// No close-on-exec flag: the program has to inherit this descriptor, whose number it finds in the
// environment.
Host::Host(Pauses pauses) : pauses_(pauses), memory_(memfd_create("orvalto-display", 0)) {}

Host::~Host() {
  end_programs();
  // Must happen before munmap, or a late signal would advance a counter in unmapped memory.
  signal_listener = nullptr;
  std::error_code ignored;
  if (!private_directory_.empty()) std::filesystem::remove_all(private_directory_, ignored);
  if (display_ != nullptr) munmap(display_, sizeof(Display));
}

bool Host::make_display() {
  // The shared memory counts as a file: beyond a file size limit it is refused with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!memory_.is_open() || ftruncate(memory_.number(), sizeof(Display)) != 0) {
    failure_ = errno == EFBIG
                   ? concat("its screen needs ", sizeof(Display),
                            " bytes of memory, over the file size limit that ulimit -f sets")
                   : concat("no memory for its screen: ", std::strerror(errno));
    return false;
  }
  void* memory =
      mmap(nullptr, sizeof(Display), PROT_READ | PROT_WRITE, MAP_SHARED, memory_.number(), 0);
  if (memory == MAP_FAILED) {
    failure_ = concat("no memory for its screen: ", std::strerror(errno));
    return false;
  }
  display_ = new (memory) Display;
  display_->real_time = pauses_ == Pauses::RealTime;
  return setenv(DISPLAY_VARIABLE, std::to_string(memory_.number()).c_str(), 1) == 0;
}

// In TMPDIR, or in /tmp where TMPDIR names no place for it.
bool Host::make_private_directory() {
  std::error_code unusable;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(unusable);
  std::vector<std::filesystem::path> parents{"/tmp"};
  if (!unusable && temporary != parents.front()) parents.insert(parents.begin(), temporary);
  for (const std::filesystem::path& parent : parents) {
    std::string name = parent / "orvalto-XXXXXX";
    // mkdtemp writes the real name over the X's, so name is the finished path afterwards. A path
    // as long as the shared array is refused too, which leaves at least one element after it.
    if (name.size() >= display_->private_directory.size() || mkdtemp(name.data()) == nullptr) {
      continue;
    }
    private_directory_ = name;
    std::copy(name.begin(), name.end(), display_->private_directory.begin());
    return true;
  }
  failure_ = "no directory of its own can be made in TMPDIR or in /tmp";
  return false;
}

bool Host::start(const std::filesystem::path& program, const std::vector<std::string>& words) {
  if (!make_display()) return false;
  signal_listener = &display_->activity;
  listen_for_signals();
  if (!make_private_directory()) return false;
  // Child programs whose parent has ended become ours, so that we can wait for them too.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const Descriptor nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
  // The program's output goes to stderr, which keeps the host's own stdout apart. Its own process
  // group lets end_programs reach its children as well.
  process_ = spawn(program, words,
                   {.input = nothing.number(), .output = STDERR_FILENO, .own_process_group = true});
  if (!process_) failure_ = "it cannot be run";
  return process_.has_value();
}

void Host::end_programs() {
  if (!process_) return;
  // A negative number makes kill and waitpid address the whole process group.
  const int group = -*process_;
  kill(group, SIGTERM);
  const auto deadline = Clock::now() + TIME_TO_END;
  for (;;) {
    // Read before waitpid: if a child ends in between, SIGCHLD advances the counter and wait_while
    // returns at once.
    const std::uint32_t seen = activity().value();
    const int reaped = waitpid(group, nullptr, WNOHANG);
    // No child of the group is left to wait for.
    if (reaped < 0) return;
    if (Clock::now() > deadline) kill(group, SIGKILL);
    // 0 means that some still run. The limit of 100 ms lets the loop notice the deadline without
    // any signal; after a reaped child it goes straight on to the next.
    if (reaped == 0) activity().wait_while(seen, std::chrono::milliseconds(100));
  }
}

bool Host::send_key(char key) {
  return send_keys({&key, 1});
}

bool Host::send_key(ScanCode key) {
  // The braces matter: they list two characters, so F1 becomes 0, 59. Parentheses would mean zero
  // copies of the second one, an empty string.
  return send_keys(std::string{EXTENDED_KEY, static_cast<char>(key)});
}

bool Host::send_keys(std::string_view bytes) {
  const bool sent = display_->keys.push_all(bytes);
  display_->input.advance();
  return sent;
}

void Host::move_pointer(int x, int y, Motion motion) {
  x = std::clamp(x, 0, SCREEN_MAX_X);
  y = std::clamp(y, 0, SCREEN_MAX_Y);
  // exchange returns the old place, so the clamped move is what counts: from 630 to a requested
  // 700 gives 639 and a travel of 9.
  const int moved_x = x - display_->pointer_x.exchange(x);
  const int moved_y = y - display_->pointer_y.exchange(y);
  if (moved_x == 0 && moved_y == 0) return;
  if (motion == Motion::ByHand) {
    display_->travel_x += moved_x;
    display_->travel_y += moved_y;
  }
  display_->input.advance();
}

void Host::press_button(MouseButtons button) {
  // A button pressed while the other is down is no click.
  if (display_->buttons.fetch_or(static_cast<std::uint8_t>(button)) == 0) {
    // The time lets take_click drop a press that has waited too long.
    display_->presses.push({{{button, display_->pointer_x, display_->pointer_y}, Clock::now()}});
  }
  display_->input.advance();
}

void Host::release_button(MouseButtons button) {
  display_->buttons &= ~static_cast<std::uint8_t>(button);
  display_->input.advance();
}

bool Host::is_idle() const {
  // Equal only if the program fell asleep having seen the latest input: asleep after 7 with the
  // counter at 8 means that it still has work.
  return display_->asleep_after == display_->input.value();
}

std::optional<int> Host::exit_code() {
  // The result is kept, because the end of a child can be collected only once.
  if (!end_ && process_) end_ = poll_child(*process_);
  if (!end_) return std::nullopt;
  return end_->exit_code;
}

bool Host::any_program_crashed() {
  // Called for its side effect of bringing end_ up to date.
  exit_code();
  return display_->crashed || (end_ && end_->crashed());
}

int Host::ending_signal() {
  return received_ending_signal;
}

}  // namespace orvalto
