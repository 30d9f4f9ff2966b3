#!/usr/bin/env bash
# Builds and runs every test: installs the Debian build dependencies when
# missing, then the unit and GUI tests (debug and sanitizer builds), the bounded fuzz
# runs and the benchmarks. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh test

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-30}

# Each stage's heading, and at the end (pass or fail) how long each one took.
stage_names=()
stage_starts=()
stage() {
  echo "=== $*"
  stage_names+=("$*")
  stage_starts+=("$SECONDS")
}
print_stage_times() {
  echo "=== time taken (s):"
  local i end
  for i in "${!stage_names[@]}"; do
    end=${stage_starts[$((i + 1))]:-$SECONDS}
    printf '%6d  %s\n' "$((end - stage_starts[i]))" "${stage_names[i]}"
  done
  printf '%6d  total\n' "$SECONDS"
}
trap print_stage_times EXIT

build() {  # preset, extra cmake arguments...
  local preset=$1; shift
  stage "build: $preset"
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
}

run_ctest() {  # preset, ctest arguments...
  local preset=$1; shift
  stage "tests: $preset $*"
  ctest --test-dir "build/$preset" --output-on-failure "$@"
}

# GUI tests need a display: start a private Xvfb for them. They run one at a
# time: the keyboard-driven ones would type into each other's windows.
with_display() {
  xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
}

build debug
run_ctest debug -L unit -j "$jobs"
stage "tests: debug -L gui"
with_display ctest --test-dir build/debug --output-on-failure -L gui --no-tests=ignore

# The same tests under AddressSanitizer + UndefinedBehaviorSanitizer, both
# programs' windows included. GTK's libraries keep some allocations until exit:
# LeakSanitizer ignores those in the GUI tests (see tools/lsan-gui.supp).
build asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest asan -L unit -j "$jobs"
stage "tests: asan -L gui"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gui.supp:print_suppressions=0" \
  with_display ctest --test-dir build/asan --output-on-failure -L gui --no-tests=ignore

# The threaded code (the controller's engine, the simulated devices, the
# serial line, everything that starts a thread) under ThreadSanitizer; then
# the controller's windows following their workers (worker, notifier,
# window) in the stack switch panel's GUI tests that go that way. GLib and
# GTK are not built for ThreadSanitizer: tools/tsan-gui.supp names their own
# internals.
build tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest tsan -L threaded -j "$jobs"
stage "tests: tsan -L gui (the controller's workers and windows)"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan-gui.supp" \
  with_display ctest --test-dir build/tsan --output-on-failure -L gui \
  -R '^pomrik\.(StackSwitchPanelRefreshTest\.|ControllerTest\.APanelIsNotRebuilt|StackSwitchPanelTest\.(AnAddedPanel|AClickOnAntenna|AButtonHeldWhileThePanelGreys|TheDeviceGone))'

# Each fuzz run prints one line (inputs run, coverage at start and end);
# -V shows it for the runs that pass too.
build fuzz -DZARVELIN_FUZZ_SECONDS="$fuzz_seconds"
run_ctest fuzz -L fuzz -j "$jobs" -V

# The release build with the benchmarks, then the Debian package of its
# programs (its file list and run-time dependencies are checked).
build release -DZARVELIN_BENCHMARKS=ON
run_ctest release -L bench -V
stage "package"
./tools/package.sh --check
