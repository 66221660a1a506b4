#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "bench/target.h"
#include "platform/text.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

// From the key in the calling program to the finished dialog, with a full list of files.
void chooser_on_screen(benchmark::State& state) {
  Journey journey("file_probe");
  for (int i = 0; i < 100; ++i) journey.write_file(concat('f', i, ".fkt"), "");
  journey.run("status");
  for (auto _ : state) {
    journey.run("type l");
    state.PauseTiming();
    journey.run("choose Cancel");
    state.ResumeTiming();
  }
  target_milliseconds(state, 100);
}
BENCHMARK(chooser_on_screen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

double cpu_seconds_of_children() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The processor time of a whole run counts here, its start and its end included.
void chooser_waiting(benchmark::State& state) {
  constexpr std::chrono::seconds WAIT{5};
  const double before = cpu_seconds_of_children();
  for (auto _ : state) {
    Journey journey("chooser laden *.fkt");
    journey.run("status");
    std::this_thread::sleep_for(WAIT);
    journey.run("key Enter");
  }
  target_figure(state, 100 * (cpu_seconds_of_children() - before) / WAIT.count(), 1, "% of a core");
}
BENCHMARK(chooser_waiting)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvalto
