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
# The private X servers the GUI tests run on (see run_gui_ctest).
display_pids=()
on_exit() {
  if ((${#display_pids[@]})); then kill "${display_pids[@]}" 2>/dev/null || true; fi
  print_stage_times
}
trap on_exit EXIT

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

# GUI tests need a display, and on one display they run one at a time: the
# keyboard-driven ones would type into each other's windows. Each core gets a
# private Xvfb of its own and every n-th test of the list, so the GUI tests
# keep all cores busy. Xvfb picks a free display number itself (-displayfd),
# so servers started together never race for one.
displays=()
start_displays() {
  local fifo number i
  fifo=$(mktemp -u); mkfifo "$fifo"
  for ((i = 0; i < jobs; i++)); do
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    display_pids+=($!)
    read -r number <"$fifo" || true
    [[ -n $number ]] || { echo "Xvfb did not start" >&2; return 1; }
    displays+=(":$number")
  done
  rm -f "$fifo"
}

run_gui_ctest() {  # preset, ctest arguments...
  local preset=$1; shift
  stage "tests: $preset -L gui $*"
  ((${#displays[@]})) || start_displays
  local n=${#displays[@]} i status=0 logs=() pids=()
  for ((i = 0; i < n; i++)); do
    logs+=("$(mktemp)")
    DISPLAY=${displays[i]} ctest --test-dir "build/$preset" --output-on-failure -L gui \
      --no-tests=ignore -I "$((i + 1)),,$n" "$@" >"${logs[i]}" 2>&1 &
    pids+=($!)
  done
  # Each share's log in one piece, the failures' output with it.
  for ((i = 0; i < n; i++)); do
    wait "${pids[i]}" || status=1
    echo "--- GUI tests, share $((i + 1)) of $n:"
    cat "${logs[i]}"; rm -f "${logs[i]}"
  done
  return "$status"
}

build debug
run_ctest debug -L unit -j "$jobs"
run_gui_ctest debug

# The same tests under AddressSanitizer + UndefinedBehaviorSanitizer, both
# programs' windows included. GTK's libraries keep some allocations until exit:
# LeakSanitizer ignores those in the GUI tests (see tools/lsan-gui.supp).
build asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest asan -L unit -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gui.supp:print_suppressions=0" \
  run_gui_ctest asan

# The threaded code (the controller's engine, the simulated devices, the
# serial line, everything that starts a thread) under ThreadSanitizer; then
# the controller's windows following their workers (worker, notifier,
# window) in the stack switch panel's GUI tests that go that way. GLib and
# GTK are not built for ThreadSanitizer: tools/tsan-gui.supp names their own
# internals.
build tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest tsan -L threaded -j "$jobs"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan-gui.supp" \
  run_gui_ctest tsan \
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
