// Advanced settings dialogs benchmark: how long each kind's dialog takes from
// its construction until it is on the screen and ready for input, the band
// decoder's (with its 440 output check boxes) against the stack switch's,
// measured side by side in one run. Runs on the X display in DISPLAY (ctest
// wraps it in xvfb-run). Prints the ratio of the best times with PASS/MISS.
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Qdr_advanced_dialog.h"
#include "Qdr_device_page.h"
#include "Zel_advanced_dialog.h"
#include "Zel_configuration.h"
#include "Zel_device_page.h"
#include "wx_modification_ui.h"

namespace {

constexpr double RATIO_BAR = 2.0;
constexpr int RUNS = 9;
constexpr auto SHOW_TIMEOUT = std::chrono::seconds(20);

using Clock = std::chrono::steady_clock;

// Lets the toolkit run until `condition` holds; false after the time-out.
bool RunUntil(const std::function<bool()>& condition) {
  const auto start = Clock::now();
  while (!condition()) {
    if (Clock::now() - start > SHOW_TIMEOUT) return false;
    wxTheApp->Yield(true);
  }
  return true;
}

// Milliseconds from the constructor's start until the dialog is mapped and
// every event its showing caused has been handled; -1 when it never showed.
double OpenOnce(const std::function<wxDialog*()>& make) {
  const auto start = Clock::now();
  wxDialog* dialog = make();
  dialog->Show();
  const bool shown = RunUntil([dialog] { return dialog->IsShownOnScreen(); });
  wxTheApp->Yield(true);
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  wxWeakRef<wxDialog> going(dialog);
  dialog->Destroy();
  RunUntil([&going] { return !going; });
  return shown ? ms : -1;
}

double Best(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds until the band decoder dialog's outputs page, first brought on
// view, has its check boxes and has been drawn.
double OutputsPageOnce(wxFrame* frame, TDevice_Zel& device, TConfiguration_Zel& copy) {
  auto* dialog = new TAdvancedSettingsDialog_Zel(frame, &device, &copy);
  dialog->Show();
  RunUntil([dialog] { return dialog->IsShownOnScreen(); });
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  const auto start = Clock::now();
  dialog->GetNotebook()->SetSelection(3);
  wxTheApp->Yield(true);
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  wxWeakRef<wxDialog> going(dialog);
  dialog->Destroy();
  RunUntil([&going] { return !going; });
  return ms;
}

}  // namespace

class TBenchApp : public wxApp {
 public:
  bool OnInit() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Dialogs benchmark", wxPoint(20, 20), wxSize(700, 520));
    frame->Show();
    CallAfter([this] { Run(); });
    return true;
  }
  int OnExit() override { return result; }

 private:
  void Run() {
    RunUntil([this] { return frame->IsShownOnScreen(); });
    TDevice_Qdr qdr;
    TDevice_Zel zel;
    TConfiguration_Qdr qdrCopy = *qdr.GetConfiguration_Qdr();
    TConfiguration_Zel zelCopy = *zel.GetKindConfiguration();
    std::vector<double> qdrTimes, zelTimes, outputsTimes;
    // One of each first, so that neither pays for the toolkit's first use.
    OpenOnce([&] { return new TAdvancedSettingsDialog_Qdr(frame, &qdr, &qdrCopy); });
    OpenOnce([&] { return new TAdvancedSettingsDialog_Zel(frame, &zel, &zelCopy); });
    // Alternate the two so that a busy moment of the machine hits both alike.
    for (int i = 0; i < RUNS; ++i) {
      qdrTimes.push_back(
          OpenOnce([&] { return new TAdvancedSettingsDialog_Qdr(frame, &qdr, &qdrCopy); }));
      zelTimes.push_back(
          OpenOnce([&] { return new TAdvancedSettingsDialog_Zel(frame, &zel, &zelCopy); }));
      outputsTimes.push_back(OutputsPageOnce(frame, zel, zelCopy));
    }
    if (Best(qdrTimes) < 0 || Best(zelTimes) < 0 ||
        std::any_of(zelTimes.begin(), zelTimes.end(), [](double ms) { return ms < 0; })) {
      std::fprintf(stderr, "a dialog did not show\n");
      result = 1;
    } else {
      const double ratio = Best(zelTimes) / Best(qdrTimes);
      std::printf("advanced settings dialog until shown and ready for input (%d opens each):\n",
                  RUNS);
      std::printf("  band decoder   best %8.1f ms, median %8.1f ms\n", Best(zelTimes),
                  Median(zelTimes));
      std::printf("  stack switch   best %8.1f ms, median %8.1f ms\n", Best(qdrTimes),
                  Median(qdrTimes));
      std::printf("  ratio of the best   %6.2f (bar %.2f) %s, of the medians %.2f\n", ratio,
                  RATIO_BAR, ratio <= RATIO_BAR ? "PASS" : "MISS",
                  Median(zelTimes) / Median(qdrTimes));
      std::printf("  band decoder outputs page first on view: best %.1f ms, median %.1f ms\n",
                  Best(outputsTimes), Median(outputsTimes));
      std::fflush(stdout);
      result = 0;  // a missed bar is a figure to look at, not a broken program
    }
    frame->Destroy();
  }

  wxFrame* frame = nullptr;
  int result = 1;
};

wxIMPLEMENT_APP(TBenchApp);
