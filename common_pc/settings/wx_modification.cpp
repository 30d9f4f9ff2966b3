/*
 * Holds the one formatting mutex as a function-local static, built on first call.
 */
#include "wx_modification.h"

namespace detail {
std::mutex& FormatMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace detail
