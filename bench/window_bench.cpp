// The real window on a virtual display, measured from outside as a user meets it.
#include <thread>

#include "bench/target.h"
#include "tests/support/desktop.h"

namespace orvalto {
namespace {

void open_main_menu(Desktop& desktop) {
  desktop.start("orvaltoe");
  // The key goes to whichever window has the focus, so the focus is set in the same command just
  // before it.
  desktop.run("xdotool mousemove --window WINDOW 9 9 windowfocus WINDOW key space");
  desktop.shows("* Roots");
}

// The nanoseconds that all threads of the processes have run.
double cpu_time(const std::vector<int>& processes) {
  double total = 0;
  for (const int process : processes) {
    for (const auto& task :
         std::filesystem::directory_iterator(concat("/proc/", process, "/task"))) {
      // The first number in schedstat is the time spent on a processor in nanoseconds; the
      // conversion stops at the space after it.
      total += std::stod(read_host_file(task.path() / "schedstat"));
    }
  }
  return total;
}

void start_to_title_screen(benchmark::State& state) {
  Desktop desktop;
  for (auto _ : state) {
    desktop.start("orvaltoe");
    // Closing the window and waiting for the exit stay outside the figure, and the wait keeps the
    // old program from overlapping the next start.
    state.PauseTiming();
    desktop.close_window();
    desktop.wait_for_exit_code();
    state.ResumeTiming();
  }
  target_milliseconds(state, 200);
}
BENCHMARK(start_to_title_screen)->UseRealTime()->Iterations(5);

void key_to_new_highlight(benchmark::State& state) {
  constexpr int X = 24;
  constexpr int FIRST_ITEM_Y = 20;
  Desktop desktop;
  open_main_menu(desktop);
  bool at_first_item = false;
  for (auto _ : state) {
    // Home and End take turns, because repeating one of them would leave the highlight where it is
    // and give nothing to wait for.
    at_first_item = !at_first_item;
    desktop.tap_key(at_first_item ? "Home" : "End");
    // The pixel in the first item is 0 just while that item is highlighted, so the condition is
    // met after Home when it is 0 and after End when it is not.
    eventually([&] { return (desktop.pixel(X, FIRST_ITEM_Y) == 0) == at_first_item; });
  }
  target_milliseconds(state, 20);
}
BENCHMARK(key_to_new_highlight)->UseRealTime()->Iterations(40);

void idle_share_of_a_core(benchmark::State& state) {
  constexpr std::chrono::nanoseconds WATCHED = std::chrono::seconds(3);
  Desktop desktop;
  open_main_menu(desktop);
  // A blinking text is the most that an idle window has to do.
  desktop.run("xdotool key End Up Return");
  desktop.shows("PRESS ANY KEY");
  // The list is taken once, so both readings add up the same processes.
  const std::vector<int> processes = desktop.processes();
  const double before = cpu_time(processes);
  for (auto _ : state) std::this_thread::sleep_for(WATCHED);
  // Both times are in nanoseconds: 30 ms of work within the 3 s watched make 1 %. The divisor
  // counts one sleep, so the benchmark must run for exactly one iteration.
  target_figure(state, 100 * (cpu_time(processes) - before) / WATCHED.count(), 1, "%");
}
BENCHMARK(idle_share_of_a_core)->Iterations(1);

void resident_memory(benchmark::State& state, const char* program) {
  Desktop desktop;
  for (auto _ : state) desktop.start(program);
  // The figure is that of the second process in the list; with fewer than two, at() throws instead
  // of reading another process.
  const std::string status = read_host_file(concat("/proc/", desktop.processes().at(1), "/status"));
  // VmHWM is the peak of the resident memory, so memory that was given back before the reading
  // still counts. The number follows the first colon after that name, and the conversion skips the
  // blanks before it and stops at the unit.
  const double kilobytes = std::stod(status.substr(status.find(':', status.find("VmHWM")) + 1));
  // A peak of 12288 kB, for example, gives 12.
  target_figure(state, kilobytes / 1024, 16, "MB");
}
BENCHMARK_CAPTURE(resident_memory, orvaltoe, "orvaltoe")->Iterations(1);
BENCHMARK_CAPTURE(resident_memory, odework, "odework")->Iterations(1);
BENCHMARK_CAPTURE(resident_memory, zetawork, "zetawork")->Iterations(1);
BENCHMARK_CAPTURE(resident_memory, chooser, "chooser")->Iterations(1);

}  // namespace
}  // namespace orvalto
