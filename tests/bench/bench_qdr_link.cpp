// How close the link comes to the line: each exchange against a simulated
// device paced at 19200 baud, as measured time over the time its bytes need on
// the wire (both directions, 10 bit times per byte). The median of several
// runs must stay within BAR. Exits non-zero only when an exchange fails.
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Qdr_device.h"
#include "Zel_device.h"
#include "simulated_band_decoder.h"
#include "simulated_stack_switch.h"

namespace {

constexpr double BAR = 1.10;
constexpr int RUNS = 11;
constexpr double SECONDS_PER_BYTE = 10.0 / 19200.0;

struct Run {
  double seconds;
  uint64_t bytes;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `exchange` RUNS times and prints its median figures; false when it failed.
bool Measure(const char* name, SimulatedDevice& device, const std::function<wxString()>& exchange) {
  std::vector<double> ratios, seconds, bytes;
  for (int i = 0; i < RUNS; ++i) {
    device.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    const wxString result = exchange();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!result.empty()) {
      std::printf("%-44s FAILED: %s\n", name, static_cast<const char*>(result.utf8_str()));
      return false;
    }
    // Every frame of these exchanges is answered; the device counts an answer
    // just after its last byte went out, which may be after we read it.
    if (!device.WaitForAnswersSent(device.FrameCount(), std::chrono::seconds(1))) {
      std::printf("%-44s FAILED: the device did not answer every frame\n", name);
      return false;
    }
    const uint64_t wireBytes = device.RawBytesReceived() + device.BytesSent();
    ratios.push_back(elapsed.count() / (double(wireBytes) * SECONDS_PER_BYTE));
    seconds.push_back(elapsed.count());
    bytes.push_back(double(wireBytes));
  }
  const double ratio = Median(ratios);
  std::printf("%-44s %8.1f ms  wire %8.1f ms (%4.0f bytes)  ratio %.3f  %s\n", name,
              1000 * Median(seconds), 1000 * Median(bytes) * SECONDS_PER_BYTE, Median(bytes), ratio,
              ratio <= BAR ? "PASS" : "MISS");
  return true;
}

}  // namespace

int main() {
  wxInitializer wx;
  if (!wx.IsOk()) return 1;
  std::printf("Median of %d runs against a device paced at 19200 baud; bar %.2f\n", RUNS, BAR);
  bool ok = true;

  // The stack switch driver, by port name (open, burst, version, exchange, close).
  SimulatedStackSwitch stackSwitch;
  stackSwitch.SetLineRatePacing(true);
  if (!stackSwitch.SetupError().empty()) {
    std::printf("no pseudo-terminal: %s\n", stackSwitch.SetupError().c_str());
    return 1;
  }
  const wxString portName(stackSwitch.SlavePath());
  TProtocol_Qdr protocol;
  ok &= Measure("stack switch configuration read", stackSwitch, [&] {
    TConfiguration_Qdr configuration;
    return protocol.ReadCfgFromDevice(portName, &configuration);
  });
  ok &= Measure("stack switch configuration write + restart", stackSwitch, [&] {
    TConfiguration_Qdr configuration;
    return protocol.WriteCfgToDevice(portName, &configuration);
  });
  {
    TComPort port;
    const wxString opened = port.Open(portName, DEVICE_BAUD_RATE, 8, 0, 0);
    ok &= opened.empty();
    ok &= Measure("stack switch status poll", stackSwitch, [&] {
      TStatus_Qdr status;
      return protocol.GetStatusFromDevice(port, &status);
    });
    port.Close();
  }

  // The band decoder driver, by port name: burst, version, block, end of read;
  // or burst, version, block, restart.
  SimulatedBandDecoder bandDecoder;
  bandDecoder.SetLineRatePacing(true);
  if (!bandDecoder.SetupError().empty()) {
    std::printf("no pseudo-terminal: %s\n", bandDecoder.SetupError().c_str());
    return 1;
  }
  const wxString bandDecoderPort(bandDecoder.SlavePath());
  TProtocol_Zel bandDecoderProtocol;
  ok &= Measure("band decoder configuration read", bandDecoder, [&] {
    TConfiguration_Zel configuration;
    return bandDecoderProtocol.ReadCfgFromDevice(bandDecoderPort, &configuration);
  });
  ok &= Measure("band decoder configuration write + restart", bandDecoder, [&] {
    TConfiguration_Zel configuration;
    return bandDecoderProtocol.WriteCfgToDevice(bandDecoderPort, &configuration);
  });

  // The generic exchanges on an open port.
  SimulatedDevice device;
  device.SetLineRatePacing(true);
  TComPort port;
  const wxString opened = port.Open(wxString(device.SlavePath()), DEVICE_BAUD_RATE, 8, 0, 0);
  if (!opened.empty()) {
    std::printf("cannot open the simulated device: %s",
                static_cast<const char*>(opened.utf8_str()));
    return 1;
  }
  ok &= Measure("version read", device, [&] {
    TVersion version;
    return protocol.ReadVersion(port, version, 4);
  });
  ok &= Measure("200-byte configuration read", device, [&] {
    TReadConfQuery query(0, 200);
    TReadConfAnswer answer(200);
    return protocol.ReadCfgAnswerFromDevice(port, &query, &answer, false, 4);
  });
  port.Close();
  return ok ? 0 : 1;
}
