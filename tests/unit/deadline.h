// Time in tests: one factor for every timing bound a test keeps, and a way to
// run a call that must not hold its caller so that the test fails, instead of
// hanging, when the call does not return in time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#ifndef ZARVELIN_TIME_SCALE
#define ZARVELIN_TIME_SCALE 1
#endif

namespace test_time {

// How much slower than a plain build this run may be: the build's factor (the
// sanitizer builds raise it), or the ZARVELIN_TIME_SCALE environment variable
// when that is larger (a loaded machine).
inline int Scale() {
  static const int scale = [] {
    int factor = ZARVELIN_TIME_SCALE;
    if (const char* text = std::getenv("ZARVELIN_TIME_SCALE")) {
      const int fromEnvironment = std::atoi(text);
      if (fromEnvironment > factor) factor = fromEnvironment;
    }
    return factor < 1 ? 1 : factor;
  }();
  return scale;
}

// A timing bound stretched by Scale().
inline std::chrono::milliseconds Scaled(std::chrono::milliseconds bound) { return bound * Scale(); }

// Runs `call` on a helper thread and waits at most `timeout` (stretched by
// Scale()) for it to return. True when it returned in time. When it did not,
// the test is failed and its process ended at once: the call still uses the
// test's objects, so neither waiting for it nor carrying on would be safe.
inline bool RunWithDeadline(std::function<void()> call, std::chrono::milliseconds timeout,
                            const char* what = "the call") {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false;
  };
  auto shared = std::make_shared<Shared>();
  std::thread helper([shared, call = std::move(call)] {
    call();
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->returned = true;
    shared->done.notify_all();
  });
  const auto limit = Scaled(timeout);
  bool returned;
  {
    std::unique_lock<std::mutex> lock(shared->mutex);
    returned = shared->done.wait_for(lock, limit, [&] { return shared->returned; });
  }
  if (returned) {
    helper.join();
    return true;
  }
  ADD_FAILURE() << what << " did not return within " << limit.count() << " ms";
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace test_time
