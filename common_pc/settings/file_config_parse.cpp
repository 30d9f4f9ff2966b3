/*
 * Counts live TFileConfigParse objects under one mutex. The first one installs an assertion
 * handler that drops wxFileConfig's empty-key assertion and forwards every other assertion to the
 * handler it replaced; the last one puts that handler back.
 */
#include "file_config_parse.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <mutex>

namespace {

std::mutex guard;
int holders = 0;
wxAssertHandler_t previousHandler = nullptr;

bool IsNamelessEntryAssertion(const wxString& file, const wxString& condition) {
  return condition == "!strName.empty()" && file.EndsWith("fileconf.cpp");
}

void PassNamelessEntries(const wxString& file, int line, const wxString& function,
                         const wxString& condition, const wxString& message) {
  if (IsNamelessEntryAssertion(file, condition)) return;
  wxAssertHandler_t handler;
  {
    std::lock_guard<std::mutex> lock(guard);
    handler = previousHandler;
  }
  if (handler) handler(file, line, function, condition, message);
}

}  // namespace

TFileConfigParse::TFileConfigParse() {
  std::lock_guard<std::mutex> lock(guard);
  // Post-increment: only the step from 0 to 1 installs, so nested holders keep the handler saved
  // by the first.
  if (holders++ == 0) previousHandler = wxSetAssertHandler(PassNamelessEntries);
}

TFileConfigParse::~TFileConfigParse() {
  std::lock_guard<std::mutex> lock(guard);
  if (--holders == 0) wxSetAssertHandler(previousHandler);
}
