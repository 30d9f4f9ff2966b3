#!/usr/bin/env bash
# Builds and runs every test: installs the Debian build dependencies when
# missing, then the unit and GUI tests (debug and sanitizer builds), the bounded fuzz
# runs and the benchmarks. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-30}

build() {  # preset, extra cmake arguments...
  local preset=$1; shift
  echo "=== build: $preset"
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
}

build_targets() {  # preset, targets...
  local preset=$1; shift
  echo "=== build: $preset ($*)"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" --target "$@"
}

run_ctest() {  # preset, ctest arguments...
  local preset=$1; shift
  echo "=== tests: $preset $*"
  ctest --test-dir "build/$preset" --output-on-failure "$@"
}

# GUI tests need a display: start a private Xvfb for them.
with_display() {
  xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
}

build debug
run_ctest debug -L unit -j "$jobs"
with_display ctest --test-dir build/debug --output-on-failure -L gui --no-tests=ignore

build asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest asan -L unit -j "$jobs"

# Both programs' windows under AddressSanitizer: their GUI tests under Xvfb.
# GTK's libraries keep some allocations until exit (see tools/lsan-gui.supp).
# (The unit tests under AddressSanitizer ran above: only the GUI targets here.)
build_targets asan-gui jastel pomrik jastel_gui_tests pomrik_gui_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gui.supp:print_suppressions=0" \
  with_display ctest --test-dir build/asan-gui --output-on-failure -L gui --no-tests=ignore

# The threaded code (the controller's engine, the simulated devices, the
# serial line, everything that starts a thread) under ThreadSanitizer.
build tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest tsan -L threaded -j "$jobs"

build fuzz -DZARVELIN_FUZZ_SECONDS="$fuzz_seconds"
run_ctest fuzz -L fuzz -j "$jobs"

build bench
run_ctest bench -L bench -V

# The Debian package: built from the release build; its file list and
# run-time dependencies are checked.
echo "=== package"
./tools/package.sh --check
