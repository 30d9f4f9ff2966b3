// What the fuzz targets share: one-time set-up of wxWidgets, the failure
// check, and the choice of the inputs that take a slow path.
#pragma once

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace fuzz_support {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// An input that makes wx assert (a settings text with a line wx cannot take,
// for one) would have wx's own handler walk the stack and start addr2line for
// every such input, which costs milliseconds and floods the log; an assertion
// never stopped a run, so it is only reported, once per place.
inline void ReportAssertOnce(const wxString& file, int line, const wxString& function,
                             const wxString& condition, const wxString& message) {
  static std::mutex guard;
  static std::set<std::string> seen;
  const std::string where = (file + ":" + wxString::Format("%d", line)).ToStdString();
  std::lock_guard<std::mutex> lock(guard);
  if (!seen.insert(where).second) return;
  std::fprintf(stderr, "wx assertion \"%s\" in %s() at %s (further ones here not shown): %s\n",
               static_cast<const char*>(condition.utf8_str()),
               static_cast<const char*>(function.utf8_str()), where.c_str(),
               static_cast<const char*>(message.utf8_str()));
}

// Call from LLVMFuzzerInitialize: everything here is done once per run.
inline void InitialiseWx() {
  if (!wxInitialize()) std::abort();
  wxSetAssertHandler(ReportAssertOnce);
}

// FNV-1a over the whole input. Every mutation of an input changes it, so a
// path chosen by it takes a steady share of the inputs, however the corpus
// grows; a path chosen by one byte would take over the corpus once its inputs
// found new coverage, since most mutations leave that byte alone.
inline uint32_t InputHash(const uint8_t* data, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// Slow paths of the targets, each taken by one input in `oneIn`; different
// `lane`s use different bits of the hash, so their choices are independent.
enum TSampleLane : unsigned { FILE_TEXT_LANE = 0, FILE_ROUND_TRIP_LANE = 8, ANSWER_LANE = 16 };

inline bool Sampled(uint32_t hash, TSampleLane lane, uint32_t oneIn) {
  return ((hash >> lane) % oneIn) == 0;
}

// One input in this many parses a configuration file text; one in this many
// takes a record through its file form and back.
constexpr uint32_t FILE_TEXT_ONE_IN = 32;
constexpr uint32_t FILE_ROUND_TRIP_ONE_IN = 64;
// One control socket input in this many parses its answers back.
constexpr uint32_t ANSWER_ONE_IN = 8;

}  // namespace fuzz_support
