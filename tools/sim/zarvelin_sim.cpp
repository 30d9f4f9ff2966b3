// zarvelin-sim: a simulated device on a pseudo-terminal, linked into the
// per-user port map as COMn, so that the configurator and the controller can
// be tried without hardware. It prints every frame it receives with its answer
// until it is stopped; the port map entry is removed again on exit.
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Qdr_device.h"
#include "port_map.h"
#include "simulated_band_decoder.h"
#include "simulated_stack_switch.h"
#include "zarvelin_version.h"

namespace {

const char* const USAGE =
    "Usage: zarvelin-sim [options]\n"
    "\n"
    "Emulates a device of the Zarvelin family on a pseudo-terminal and links it\n"
    "into your port map as COMn, so that jastel and pomrik can open it like a\n"
    "real device on that port. Prints one line per frame received: the time,\n"
    "the command, its payload in hex and the answer. Stop it with Ctrl-C; the\n"
    "port map entry is removed on exit.\n"
    "\n"
    "Options:\n"
    "  --port N            appear as COMN (1-255, default 1; pomrik scans COM1-COM12)\n"
    "  --product-type N    emulate a device of product type N (0-255, default 2):\n"
    "                      2 is a stack switch controller (Quadrix) with status,\n"
    "                      events and a 200-byte configuration; 1 is a band\n"
    "                      decoder (Zeltrix) with its 242-byte configuration\n"
    "                      holding the factory settings; any other type answers\n"
    "                      the generic commands only\n"
    "  --no-end-of-read    band decoder only: never answer END_OF_PC2CPU (the\n"
    "                      programs must read all the same)\n"
    "  --bootloader        no firmware loaded: the bootloader answers\n"
    "  --paced             deliver bytes at the pace of a 19200 baud line\n"
    "  --serial NUMBER     serial number, decimal or 0x hex (default 0x0102)\n"
    "  -h, --help          show this text\n"
    "\n"
    "The port map is the folder $XDG_CONFIG_HOME/" ZARVELIN_VENDOR "/ports (by default\n"
    "~/.config/" ZARVELIN_VENDOR "/ports). An existing entry for the chosen port is never\n"
    "replaced: choose another port or remove the entry.\n";

// Defaults match the usage text; each option changes one field and a later repeat of an option
// overrides an earlier one.
struct Options {
  int port = 1;
  int productType = PT_QDR;
  bool bootloader = false;
  bool paced = false;
  bool answerEndOfRead = true;
  // ParseOptions bounds this to 0..0xFFFF, so the later cast to uint16_t keeps every value.
  unsigned serial = 0x0102;
};

// Accepts decimal, 0x hex and, by strtoul's base 0, a leading 0 as octal; e.g. "0x0102" gives 258
// and "010" gives 8. A leading sign is refused because strtoul would turn "-1" into a huge value.
bool ParseNumber(const char* text, unsigned long max, unsigned long& value) {
  if (text == nullptr || *text == '\0' || *text == '-' || *text == '+') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoul(text, &end, 0);
  // The whole text must be used, so "12abc" fails, and errno catches values beyond unsigned long.
  return errno == 0 && *end == '\0' && value <= max;
}

// Returns false with a message on stderr for bad arguments.
bool ParseOptions(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the option's value from the next argument and advances the shared index past it, so
    // the loop does not read the value again as an option.
    auto number = [&](unsigned long min, unsigned long max, unsigned long& value) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zarvelin-sim: %s needs a value\n", arg.c_str());
        return false;
      }
      if (!ParseNumber(argv[++i], max, value) || value < min) {
        std::fprintf(stderr, "zarvelin-sim: %s takes a number from %lu to %lu, not \"%s\"\n",
                     arg.c_str(), min, max, argv[i]);
        return false;
      }
      return true;
    };
    unsigned long value = 0;
    // Help does not stop parsing: a bad option after -h still ends with the error and exit code 2.
    if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--port") {
      if (!number(1, 255, value)) return false;
      options.port = static_cast<int>(value);
    } else if (arg == "--product-type") {
      if (!number(0, 255, value)) return false;
      options.productType = static_cast<int>(value);
    } else if (arg == "--serial") {
      if (!number(0, 0xFFFF, value)) return false;
      options.serial = static_cast<unsigned>(value);
    } else if (arg == "--bootloader") {
      options.bootloader = true;
    } else if (arg == "--paced") {
      options.paced = true;
    } else if (arg == "--no-end-of-read") {
      options.answerEndOfRead = false;
    } else {
      std::fprintf(stderr, "zarvelin-sim: unknown option \"%s\" (see --help)\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// Returns nullptr for codes without a name so that Named can print the numeric code instead.
const char* CommandName(uint8_t code) {
  switch (code) {
    case GET_VER: return "GET_VER";
    case RESTART_APPL: return "RESTART_APPL";
    case WRITE_CONF: return "WRITE_CONF";
    case READ_CONF: return "READ_CONF";
    case CBL_START_BOOT: return "CBL_START_BOOT";
    case CHECKSUM_ER: return "CHECKSUM_ER";
    case UNDEF_COM: return "UNDEF_COM";
    case WRITE_VERIF_FAULT: return "WRITE_VERIF_FAULT";
    case GET_VER_ANSWER: return "GET_VER_ANSWER";
    case RESTART_APPL_OK: return "RESTART_APPL_OK";
    case WRITE_CONF_OK: return "WRITE_CONF_OK";
    case READ_CONF_ANSWER: return "READ_CONF_ANSWER";
    case CBL_START_BOOT_OK: return "CBL_START_BOOT_OK";
    case CBL_WR_EEPROM: return "CBL_WR_EEPROM";
    case CBL_GET_VER: return "CBL_GET_VER";
    case CBL_END_PROG: return "CBL_END_PROG";
    case CBL_WR_FLASH: return "CBL_WR_FLASH";
    case CBL_CHECKSUM_ER: return "CBL_CHECKSUM_ER";
    case CBL_UNDEF_COM: return "CBL_UNDEF_COM";
    case CBL_WR_NOT_AUTH: return "CBL_WR_NOT_AUTH";
    case CBL_WR_VERIF_FAULT: return "CBL_WR_VERIF_FAULT";
    case CBL_WR_FAULT: return "CBL_WR_FAULT";
    case CBL_WRONG_LENGTH: return "CBL_WRONG_LENGTH";
    case CBL_LOW_SECUR: return "CBL_LOW_SECUR";
    case CBL_WR_PROT_AREA: return "CBL_WR_PROT_AREA";
    case CBL_WR_EEPROM_OK: return "CBL_WR_EEPROM_OK";
    case CBL_GET_VER_ANSWER: return "CBL_GET_VER_ANSWER";
    case CBL_END_PROG_OK: return "CBL_END_PROG_OK";
    case CBL_WR_FLASH_OK: return "CBL_WR_FLASH_OK";
    case END_OF_PC2CPU: return "END_OF_PC2CPU";
    case END_OF_PC2CPU_OK: return "END_OF_PC2CPU_OK";
    case QDR_GET_STATUS: return "QDR_GET_STATUS";
    case QDR_EVENT: return "QDR_EVENT";
    case QDR_GET_STATUS_ANSWER: return "QDR_GET_STATUS_ANSWER";
    case QDR_EVENT_OK: return "QDR_EVENT_OK";
    default: return nullptr;
  }
}

// Indexed by event id; an id past the sixteen names gives "unknown event" rather than reading past
// the table.
const char* EventName(uint8_t id) {
  static const char* const names[] = {
      "EV_NOP", "EV_STORE", "EV_RETREIVE", "EV_SET_ANTENNAS",
      "EV_TOGGLE_ANTENNAS", "EV_CANCEL_TR_SPLIT", "EV_SET_TR_SPLIT", "EV_TOGGLE_TR_SPLIT",
      "EV_CANCEL_BOP", "EV_SET_BOP", "EV_SET_NEXT_BOP", "EV_CANCEL_AUX",
      "EV_SET_AUX", "EV_SET_NEXT_AUX", "EV_SET_STATUS", "EV_BUTTON_EVENT"};
  return id < sizeof names / sizeof names[0] ? names[id] : "unknown event";
}

// Each byte becomes a space and two hex digits, e.g. {0x01, 0xAB} gives " 01 AB"; an empty payload
// gives "".
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char pair[4];
  for (const uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, " %02X", byte);
    text += pair;
  }
  return text;
}

// E.g. QDR_EVENT with payload {0x01} gives "QDR_EVENT 01 (EV_STORE)", and an unknown code 0x7F
// with no payload gives "code 0x7F".
std::string Named(uint8_t code, const std::vector<uint8_t>& payload) {
  const char* name = CommandName(code);
  char unknown[16];
  std::snprintf(unknown, sizeof unknown, "code 0x%02X", code);
  std::string text = name != nullptr ? name : unknown;
  text += Hex(payload);
  if (code == QDR_EVENT && !payload.empty())
    text += " (" + std::string(EventName(payload[0])) + ")";
  return text;
}

// Prints whole lines, each with the wall-clock time, from any thread.
class ExchangePrinter {
 public:
  // The time is taken before the lock, so a waiting thread prints the moment it asked to print,
  // not when it got the lock.
  void Line(const std::string& text) {
    const auto now = std::chrono::system_clock::now();
    const time_t seconds = std::chrono::system_clock::to_time_t(now);
    using std::chrono::milliseconds;
    // Milliseconds since the epoch modulo 1000 give the fraction of the second that time_t drops.
    const long ms = static_cast<long>(
        std::chrono::duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    tm local{};
    // localtime_r fills a caller's struct, unlike localtime, so threads do not share a result.
    localtime_r(&seconds, &local);
    // The lock covers only printing and flushing, so lines from the device thread and the main
    // thread never interleave.
    std::lock_guard<std::mutex> lock(mutex);
    std::printf("%02d:%02d:%02d.%03ld  %s\n", local.tm_hour, local.tm_min, local.tm_sec, ms,
                text.c_str());
    std::fflush(stdout);
  }

 private:
  std::mutex mutex;
};

// A device that prints each frame its application or bootloader answers.
// Bursts are printed before the frame that follows them.
template <class Device>
class PrintingDevice : public Device {
 public:
  explicit PrintingDevice(ExchangePrinter& printer) : Device(false), printer(printer) {}
  // Stopping here, before the members below are destroyed, keeps the device thread from calling
  // Print with a printer and counters that are already gone.
  ~PrintingDevice() override { this->Stop(); }

  // Frames that reached a handler; the others had a bad checksum.
  uint64_t HandledFrames() const { return handled; }

 protected:
  std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame) override {
    // The base class computes the answer; this only logs the exchange and passes the answer on
    // unchanged.
    return Print(frame, Device::HandleApplicationCommand(frame));
  }
  std::optional<SimAnswer> HandleBootloaderCommand(const SimFrame& frame) override {
    return Print(frame, Device::HandleBootloaderCommand(frame));
  }

 private:
  std::optional<SimAnswer> Print(const SimFrame& frame, std::optional<SimAnswer> answer) {
    const int bursts = this->InterrogationCount();
    // Prints one line per burst not yet printed; e.g. if the count went from 0 to 2 since the last
    // frame, two burst lines come before this frame's line.
    for (; printedBursts < bursts; ++printedBursts) printer.Line("interrogation burst (24 bytes)");
    printer.Line(Named(frame.command, frame.payload) + "  ->  " +
                 (answer ? Named(answer->command, answer->payload) : std::string("no answer")));
    ++handled;
    return answer;
  }

  ExchangePrinter& printer;
  int printedBursts = 0;  // device thread only
  // Atomic because the device thread increments it while ReportBadFrames reads it on the main
  // thread.
  std::atomic<uint64_t> handled{0};
};

// The entry COMn of the port map, if there is one: a link we must not replace.
bool PortMapEntryExists(int port, std::string& entry, std::string& target) {
  // lstat, not stat, so a link whose target is gone, such as one left by an earlier run, still
  // counts as existing.
  entry = std::string(PortMap::Folder().fn_str()) + "/COM" + std::to_string(port);
  struct stat info{};
  if (::lstat(entry.c_str(), &info) != 0) return false;
  char buffer[4096];
  // readlink adds no terminator; the returned length builds the string, and n <= 0 (a plain file
  // or a failure) reads as "not a link".
  const ssize_t n = ::readlink(entry.c_str(), buffer, sizeof buffer - 1);
  target = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("not a link");
  return true;
}

// E.g. the defaults give "stack switch controller, product type 2, serial number 0x0102"; snprintf
// cuts the text at 199 characters.
std::string Describe(const Options& options) {
  char text[200];
  const char* kind = options.productType == PT_QDR ? "stack switch controller"
                     : options.productType == PT_ZEL ? "band decoder"
                                                     : "device (generic commands only)";
  const bool silentEndOfRead = options.productType == PT_ZEL && !options.answerEndOfRead;
  std::snprintf(text, sizeof text, "%s, product type %d, serial number 0x%04X%s%s%s", kind,
                options.productType, options.serial,
                options.bootloader ? ", no firmware loaded (bootloader answers)" : "",
                options.paced ? ", paced at 19200 baud" : "",
                silentEndOfRead ? ", END_OF_PC2CPU unanswered" : "");
  return text;
}

// Prints the frames that never reached a handler (bad checksum) once the
// device has logged more frames than its handlers saw.
template <class Device>
void ReportBadFrames(const PrintingDevice<Device>& device, ExchangePrinter& printer,
                     size_t& checkedFrames, uint64_t& badFrames) {
  // Cheap test first: only when the device logged more frames than were handled or already
  // reported bad is the frame list copied and scanned.
  if (device.FrameCount() <= device.HandledFrames() + badFrames) return;
  const std::vector<SimFrame> frames = device.Frames();
  // `checkedFrames` persists across calls, so each logged frame is examined once.
  for (; checkedFrames < frames.size(); ++checkedFrames) {
    const SimFrame& frame = frames[checkedFrames];
    if (frame.checksumOk) continue;
    ++badFrames;
    printer.Line(Named(frame.command, frame.payload) + "  (bad checksum)  ->  " +
                 (device.InBootloaderMode() ? "CBL_CHECKSUM_ER" : "CHECKSUM_ER"));
  }
}

// Kind-specific settings; most kinds have none.
void ApplyKindOptions(SimulatedDevice&, const Options&) {}
// Overload resolution picks this one when the device derives from SimulatedBandDecoder, the
// general one for every other kind.
void ApplyKindOptions(SimulatedBandDecoder& device, const Options& options) {
  device.SetAnswersEndOfRead(options.answerEndOfRead);
}

// Runs one device kind until a stop signal arrives; returns the exit code, 0 on a signal and 1
// when setup fails.
template <class Device>
int Run(const Options& options, const sigset_t& stopSignals) {
  ExchangePrinter printer;
  PrintingDevice<Device> device(printer);
  // Identity, kind options and pacing are all set before Start so the device answers with them
  // from the first byte.
  SetUpSimulatedIdentity(device, static_cast<uint8_t>(options.productType), options.bootloader,
                         static_cast<uint16_t>(options.serial));
  ApplyKindOptions(device, options);
  device.SetLineRatePacing(options.paced);
  device.Start();
  // The pseudo-terminal is opened by Start, so its error is known only afterwards.
  if (!device.SetupError().empty()) {
    std::fprintf(stderr, "zarvelin-sim: no pseudo-terminal: %s\n", device.SetupError().c_str());
    return 1;
  }
  // Linking comes after the pseudo-terminal exists, since the link leads to its slave path.
  const std::string linkError = device.LinkAsPort(options.port);
  if (!linkError.empty()) {
    std::fprintf(stderr, "zarvelin-sim: cannot link COM%d: %s\n", options.port, linkError.c_str());
    return 1;
  }
  std::printf("Simulated %s\non COM%d (%s). Choose COM%d in jastel or pomrik. Stop with Ctrl-C.\n",
              Describe(options).c_str(), options.port, device.SlavePath().c_str(), options.port);
  std::fflush(stdout);

  size_t checkedFrames = 0;
  uint64_t badFrames = 0;
  for (;;) {
    const timespec tick{0, 200 * 1000 * 1000};
    // Waits up to 200 ms for a blocked stop signal; on timeout it returns -1, so bad frames are
    // reported at least every 200 ms.
    const int signal = ::sigtimedwait(&stopSignals, nullptr, &tick);
    // Runs before the signal check so the bad frames received last are still printed on the way
    // out.
    ReportBadFrames(device, printer, checkedFrames, badFrames);
    if (signal > 0) {
      const std::string unlinkError = device.UnlinkPort();
      if (unlinkError.empty())
        std::printf("Stopped (%s); COM%d removed from the port map.\n", strsignal(signal),
                    options.port);
      else
        std::printf("Stopped (%s); %s.\n", strsignal(signal), unlinkError.c_str());
      // Exit code 0 even when the entry could not be removed; the message says why. Returning
      // destroys the device, whose destructor stops it.
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  // Exit code 2 for bad arguments, 1 for failures while setting up.
  if (!ParseOptions(argc, argv, options, help)) return 2;
  if (help) {
    std::fputs(USAGE, stdout);
    return 0;
  }

  // Stop signals are taken by the main thread only (the device thread inherits
  // the mask); a closed output pipe must not end us before the link is removed.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // Blocked before wxWidgets or the device starts any thread, so every thread inherits the mask
  // and sigtimedwait in Run is the only receiver.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  // PortMap::Folder builds a wxString, so wxWidgets is initialised before the port map check
  // below.
  wxInitializer wx;
  if (!wx.IsOk()) {
    std::fprintf(stderr, "zarvelin-sim: cannot initialise wxWidgets\n");
    return 1;
  }

  std::string entry, target;
  // Checked before any device starts, so a taken port ends the program without a pseudo-terminal
  // being opened.
  if (PortMapEntryExists(options.port, entry, target)) {
    std::fprintf(stderr,
                 "zarvelin-sim: COM%d is already in the port map (%s -> %s).\n"
                 "Choose another --port, or remove the entry if it is left over.\n",
                 options.port, entry.c_str(), target.c_str());
    return 1;
  }

  // The product type selects which Run instance is compiled in, so PrintingDevice wraps the
  // matching class.
  if (options.productType == PT_QDR) return Run<SimulatedStackSwitch>(options, stopSignals);
  if (options.productType == PT_ZEL) return Run<SimulatedBandDecoder>(options, stopSignals);
  return Run<SimulatedDevice>(options, stopSignals);
}
