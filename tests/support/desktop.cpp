/*
 * Starts a private Xvfb server, runs one program on it and plays the user with synthetic X events.
 * The constructor brings up the server and the connection; start() then launches the program and
 * records its window, which the reading of pixels and the close request depend on. Files in the
 * scratch directory carry the display number and the error output. Whatever takes time to appear
 * is polled with eventually().
 */
#include "tests/support/desktop.h"

#include <fcntl.h>

#include <csignal>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/descriptor.h"
#include "platform/spawn.h"
#include "tools/drive/picture_reader.h"

// Last, because it defines everyday words as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace orvalto {
namespace {

constexpr const char* ENV = "/usr/bin/env";

void require(bool condition, const std::string& otherwise) {
  if (!condition) throw std::runtime_error(otherwise);
}

// Callers take number() from the temporary within the call to spawn; it lives until that full
// expression ends, so the descriptor is still open while the child is being started.
Descriptor create(const std::filesystem::path& path) {
  return Descriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
}

}  // namespace

struct Desktop::Connection {
  ::Display* display = nullptr;
  Window window = 0;

  // XQueryTree lists children from bottom to top, so the last viewable one, which is the topmost,
  // wins. `window` is cleared first: a window found earlier is forgotten if nothing is viewable
  // now.
  bool find_window() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    window = 0;
    for (unsigned i = 0; i < count; ++i) {
      // Zeroed, because a window that vanished since the query leaves this unfilled, and zero is
      // IsUnmapped, so it is passed over.
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, children[i], &attributes);
      if (attributes.map_state == IsViewable) window = children[i];
    }
    XFree(children);
    return window != 0;
  }

  // Where the middle of a picture pixel lies in a window of this size.
  static std::pair<int, int> place(const XWindowAttributes& size, int x, int y) {
    // The smaller ratio keeps the whole picture visible and its proportions intact; the rest of
    // the window is margin, equal on both sides. In a window of exactly twice the picture's size
    // the scale is 2, and x = 0 gives SCREEN_WIDTH + (0.5 - SCREEN_WIDTH / 2) * 2 = 1, within the
    // columns 0 and 1 that the pixel covers.
    const double scale =
        std::min(1.0 * size.width / SCREEN_WIDTH, 1.0 * size.height / SCREEN_HEIGHT);
    return {size.width / 2.0 + (x + 0.5 - SCREEN_WIDTH / 2.0) * scale,
            size.height / 2.0 + (y + 0.5 - SCREEN_HEIGHT / 2.0) * scale};
  }

  XWindowAttributes size() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
  }
};

// The condition is tested at least once, and the time only between two tests, so a slow condition
// can overrun the 30 seconds.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

Desktop::Desktop() : x_(std::make_unique<Connection>()) {
  std::filesystem::create_directory(root_.path() / "tmp");
  // With -displayfd 1 the server picks a free display number itself and writes it to its standard
  // output, here the file "display", so that several servers can run side by side. -noreset keeps
  // it from resetting when its last client disconnects.
  server_ = spawn(ENV, {"Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24", "-noreset"},
                  {.output = create(root_.path() / "display").number(),
                   .errors = create(root_.path() / "server.log").number()})
                .value();
  const auto number = [&] { return read_host_file(root_.path() / "display"); };
  // The number counts only once its newline is there, since the file may be read half written.
  // "12\n" then becomes ":12".
  require(eventually([&] { return number().ends_with('\n'); }), "Xvfb did not start");
  display_name_ = concat(':', std::stoi(number()));
  x_->display = XOpenDisplay(display_name_.c_str());
  require(x_->display != nullptr, "cannot connect to Xvfb");
  // A window may vanish between two questions about it.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
}

// The program goes first, while its display still exists, and the server last, after our own
// connection is closed. Each child is also waited for, so none stays behind as a zombie.
Desktop::~Desktop() {
  if (program_) {
    kill(*program_, SIGTERM);
    wait_for_child(*program_);
  }
  XCloseDisplay(x_->display);
  kill(server_, SIGTERM);
  wait_for_child(server_);
}

// Arguments for env, which wants its options before the assignments; callers append the command
// and its words after them.
std::vector<std::string> Desktop::environment() const {
  const std::string root = root_.path();
  // The desktop's libraries keep some memory to the end.
  return {"--chdir=" + root,
          "--unset=WAYLAND_DISPLAY",
          "--unset=XMODIFIERS",
          "DISPLAY=" + display_name_,
          "TMPDIR=" + root + "/tmp",
          "LC_ALL=C.UTF-8",
          "ASAN_OPTIONS=detect_leaks=0"};
}

void Desktop::start(const std::string& program) {
  std::vector<std::string> words = environment();
  words.push_back(PROGRAM_DIRECTORY "/" + program);
  // env replaces itself with the program, so this is the process id of the program itself.
  program_ = spawn(ENV, words, {.errors = create(root_.path() / "errors").number()});
  // The toolkit may replace its first window; the one that stays is the one that gets painted.
  require(eventually([&] { return x_->find_window() && pixel(0, 0) != 0; }),
          "no window appeared: " + standard_error());
}

void Desktop::run(const std::string& command_line) const {
  std::vector<std::string> words = environment();
  std::istringstream stream(command_line);
  for (std::string word; stream >> word;) {
    // Only a whole word is replaced. Words are split at white space, and quotes have no meaning
    // here.
    words.push_back(word == "WINDOW" ? std::to_string(x_->window) : word);
  }
  require(wait_for_child(spawn(ENV, words).value()).exit_code == 0, command_line + " failed");
}

void Desktop::tap_key(const char* name) const {
  const KeyCode code = XKeysymToKeycode(x_->display, XStringToKeysym(name));
  for (const Bool down : {True, False}) XTestFakeKeyEvent(x_->display, code, down, CurrentTime);
  // No reply is awaited, so without the flush the events could stay in the client's buffer.
  XFlush(x_->display);
}

void Desktop::close_window() const {
  XEvent event{};
  event.xclient = {.type = ClientMessage,
                   .window = x_->window,
                   .message_type = XInternAtom(x_->display, "WM_PROTOCOLS", False),
                   .format = 32};
  event.xclient.data.l[0] = XInternAtom(x_->display, "WM_DELETE_WINDOW", False);
  // With an empty event mask the message goes to the client that created the window, whatever
  // events it selected.
  XSendEvent(x_->display, x_->window, False, NoEventMask, &event);
  XFlush(x_->display);
}

Rgb Desktop::pixel(int x, int y) const {
  const auto [column, row] = Connection::place(x_->size(), x, y);
  XImage* image = XGetImage(x_->display, x_->window, column, row, 1, 1, AllPlanes, ZPixmap);
  // The error handler keeps quiet, so a failed request shows only as a null image and reads as
  // black.
  if (image == nullptr) return 0;
  const Rgb colour = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return colour;
}

Frame Desktop::frame() const {
  Frame frame(SCREEN_WIDTH * SCREEN_HEIGHT);
  const XWindowAttributes size = x_->size();
  // One request fetches the whole window; calling pixel() for each point would cost several round
  // trips to the server every time.
  XImage* image =
      XGetImage(x_->display, x_->window, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
  if (image == nullptr) return frame;
  for (int i = 0; i < std::ssize(frame); ++i) {
    const auto [column, row] = Connection::place(size, i % SCREEN_WIDTH, i / SCREEN_WIDTH);
    frame[i] = XGetPixel(image, column, row);
  }
  XDestroyImage(image);
  return frame;
}

bool Desktop::shows(std::string_view text) const {
  // Each poll reads a new frame. A text that never appears costs the full wait before the answer
  // is false.
  return eventually([&] { return drive::find_text(frame(), from_utf8(text)).has_value(); });
}

std::vector<int> Desktop::processes() const {
  std::vector<int> found = {program_.value()};
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (!is_digit(name[0]) || std::stoi(name) == found[0]) continue;
    // Children inherit the environment, and the scratch path in TMPDIR is unique to this desktop,
    // so it marks them wherever they are in the process tree. A process that is gone or unreadable
    // reads as empty and does not match.
    const std::string variables = read_host_file(entry.path() / "environ");
    if (contains(variables, "TMPDIR=" + root_.path().string())) found.push_back(std::stoi(name));
  }
  return found;
}

int Desktop::wait_for_exit_code() {
  // program_ is emptied before the wait, so the destructor does not signal a process id that has
  // been reaped. A second call without a new start() throws.
  return wait_for_child(std::exchange(program_, std::nullopt).value()).exit_code;
}

std::string Desktop::standard_error() const {
  return read_host_file(root_.path() / "errors");
}

bool Desktop::has_temporary_files() const {
  return !std::filesystem::is_empty(root_.path() / "tmp");
}

}  // namespace orvalto
