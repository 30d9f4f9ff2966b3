/*
 * Simulates a serial device on a pseudo-terminal: one device thread reads bytes from the master
 * side, decodes frames, answers them through overridable application and bootloader handlers, and
 * writes the answers back on a per-byte schedule. Test threads set identity, memory and faults,
 * and read logs and counters, under `mutex`; the WaitFor methods block on `changed`, which the
 * device thread notifies as frames, bytes and answers come and go. The pty, decoder, link and
 * output queue belong to the device thread, so other threads reach them through RunOnDeviceThread,
 * which queues a closure and wakes the thread through the eventfd. Stop joins the thread and then
 * runs any requests still queued, so no caller is left waiting.
 */
#include "simulated_device.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>

#include "Nxx_commands.h"
#include "wx_modification.h"

namespace {

// Noise that can never be taken for a prefix: 0x30..0x6F.
uint8_t NoiseByte(size_t index) { return static_cast<uint8_t>(0x30 + index % 0x40); }

// Evaluates `done` while holding the lock, so predicates may read fields guarded by `mutex`;
// returns the predicate's value, which is false when the timeout passes first.
template <typename Predicate>
bool WaitFor(std::mutex& mutex, std::condition_variable& changed,
             std::chrono::milliseconds timeout, Predicate done) {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, done);
}

}  // namespace

const std::vector<uint8_t>& SimulatedDevice::InterrogationBurst() {
  // Built once on first use: eight 0xFF bytes, then the eight-character name twice, 24 bytes in
  // all. OnByte compares the most recent ignored bytes against it.
  static const std::vector<uint8_t> burst = [] {
    std::vector<uint8_t> bytes(8, 0xFF);
    const std::string name = "Zarvelin";
    for (int i = 0; i < 2; ++i) bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
  }();
  return burst;
}

// Memory starts as DEFAULT_CONFIG_SIZE bytes of 0xFF; an eventfd failure is reported in place of
// any pty error.
SimulatedDevice::SimulatedDevice(bool start) : config(DEFAULT_CONFIG_SIZE, 0xFF) {
  // The eventfd lets other threads interrupt the device thread's ppoll; nonblocking, so draining
  // it cannot block.
  wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const std::string error = OpenPty();
  {
    std::lock_guard<std::mutex> lock(mutex);
    setupError = wakeFd < 0 ? std::string("eventfd failed") : error;
  }
  if (start) Start();
}

SimulatedDevice::~SimulatedDevice() {
  // The thread is stopped first so it no longer touches the pty while it is closed.
  Stop();
  ClosePty();
  link.Remove();
  if (wakeFd >= 0) ::close(wakeFd);
}

void SimulatedDevice::Start() {
  std::lock_guard<std::mutex> lock(requestMutex);
  if (running) return;
  // Cleared so that a flag left over from an earlier Stop does not end the new thread at once.
  stopRequested = false;
  running = true;
  thread = std::thread(&SimulatedDevice::Run, this);
}

void SimulatedDevice::Stop() {
  {
    std::lock_guard<std::mutex> lock(requestMutex);
    if (!running) return;
    stopRequested = true;
  }
  // The thread may be blocked in ppoll without a timeout; the wake makes it reach its
  // stopRequested check.
  Wake();
  thread.join();
  std::lock_guard<std::mutex> lock(requestMutex);
  running = false;
  // Requests queued after the thread's last RunControlRequests run here on the caller's thread,
  // and every ticket is marked done so no RunOnDeviceThread caller waits forever.
  for (auto& request : requests) request();
  requests.clear();
  requestsDone = requestsQueued;
  requestDone.notify_all();
}

void SimulatedDevice::Wake() const {
  const uint64_t one = 1;
  // Adds one to the eventfd counter; several wakes accumulate and are drained by a single read in
  // Run.
  if (wakeFd >= 0) (void)!::write(wakeFd, &one, sizeof one);
}

void SimulatedDevice::RunOnDeviceThread(const std::function<void()>& request) {
  std::unique_lock<std::mutex> lock(requestMutex);
  // Runs the request inline, still under requestMutex, when there is no device thread or when the
  // caller is the device thread, which would otherwise wait for a ticket it alone can complete.
  if (!running || std::this_thread::get_id() == thread.get_id()) {
    request();
    return;
  }
  requests.push_back(request);
  // Tickets count up; RunControlRequests sets requestsDone to requestsQueued after running the
  // whole batch, so one notification releases every caller whose request it ran. Callers stay
  // blocked until then, which keeps by-reference captures valid.
  const uint64_t ticket = ++requestsQueued;
  Wake();
  requestDone.wait(lock, [&] { return requestsDone >= ticket; });
}

void SimulatedDevice::RunControlRequests() {
  std::lock_guard<std::mutex> lock(requestMutex);
  for (auto& request : requests) request();
  requests.clear();
  requestsDone = requestsQueued;
  requestDone.notify_all();
}

// --- The line ---------------------------------------------------------------

std::string SimulatedDevice::OpenPty() {
  // Resets the decoder, output queue and timing so nothing from an earlier connection carries
  // over, and points an existing port link at the new slave path; a pty error is returned in
  // preference to a link error.
  const std::string error = pty.Open();
  decoder.Reset();
  output.clear();
  streaming = false;
  // Zero time points put the first byte's arrival at its read time and let the first answer start
  // as soon as it is due.
  lineFreeAt = lastArrival = lastReadTime = Clock::time_point{};
  std::string linkError;
  if (error.empty() && link.IsLinked()) linkError = link.Retarget(pty.SlavePath());
  std::lock_guard<std::mutex> lock(mutex);
  plugged = error.empty();
  slavePath = pty.SlavePath();
  return error.empty() ? linkError : error;
}

void SimulatedDevice::ClosePty() {
  // An unplugged adapter's device node goes away. The pseudo-terminal's number
  // is free for the next one opened, maybe another test's device: a client
  // retrying through this port map entry must not open that one.
  if (link.IsLinked()) link.Retarget("/dev/zarvelin-unplugged");
  // The output queue is cleared too, so bytes meant for this connection are never written to the
  // next one.
  pty.Close();
  decoder.Reset();
  output.clear();
  streaming = false;
  std::lock_guard<std::mutex> lock(mutex);
  plugged = false;
}

std::string SimulatedDevice::SlavePath() const {
  std::lock_guard<std::mutex> lock(mutex);
  return slavePath;
}

std::string SimulatedDevice::LinkAsPort(int portNumber) {
  std::string error;
  // The link is device-thread state; the lambda runs there or inline, and either way has finished
  // before `error` is read.
  RunOnDeviceThread([&] { error = link.Create(portNumber, pty.SlavePath()); });
  std::lock_guard<std::mutex> lock(mutex);
  // Zero means no link, which makes PortName fall back to the slave path.
  linkedPort = error.empty() ? portNumber : 0;
  return error;
}

std::string SimulatedDevice::UnlinkPort() {
  std::string error;
  RunOnDeviceThread([&] { error = link.Remove(); });
  std::lock_guard<std::mutex> lock(mutex);
  linkedPort = 0;
  return error;
}

wxString SimulatedDevice::PortName() const {
  std::lock_guard<std::mutex> lock(mutex);
  // With a link, port 3 is reported as \\.\COM3.
  if (linkedPort > 0) return MyFormat("\\\\.\\COM%d", linkedPort);
  return wxString(slavePath);
}

void SimulatedDevice::Unplug() {
  RunOnDeviceThread([this] { ClosePty(); });
}

std::string SimulatedDevice::Replug() {
  std::string error;
  RunOnDeviceThread([&] { error = OpenPty(); });
  return error;
}

bool SimulatedDevice::IsPlugged() const {
  std::lock_guard<std::mutex> lock(mutex);
  return plugged;
}

std::string SimulatedDevice::SetupError() const {
  std::lock_guard<std::mutex> lock(mutex);
  return setupError;
}

// --- Identity and memory ----------------------------------------------------

void SimulatedDevice::SetVersion(const SimVersionRecord& record) {
  std::lock_guard<std::mutex> lock(mutex);
  version = record;
}

SimVersionRecord SimulatedDevice::Version() const {
  std::lock_guard<std::mutex> lock(mutex);
  return version;
}

void SimulatedDevice::SetBootloaderMode(bool on) {
  std::lock_guard<std::mutex> lock(mutex);
  bootloader = on;
}

bool SimulatedDevice::InBootloaderMode() const {
  std::lock_guard<std::mutex> lock(mutex);
  return bootloader;
}

void SimulatedDevice::SetConfigSize(size_t size) {
  std::lock_guard<std::mutex> lock(mutex);
  // Growing pads with 0xFF; shrinking drops the tail.
  config.resize(size, 0xFF);
}

void SimulatedDevice::SetConfig(uint16_t address, const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(mutex);
  // Memory grows to fit the write, with any gap filled with 0xFF: writing 2 bytes at 250 into 242
  // bytes leaves 252 bytes, 242 to 249 being 0xFF.
  if (config.size() < address + bytes.size()) config.resize(address + bytes.size(), 0xFF);
  std::copy(bytes.begin(), bytes.end(), config.begin() + address);
}

std::vector<uint8_t> SimulatedDevice::Config() const {
  std::lock_guard<std::mutex> lock(mutex);
  return config;
}

int SimulatedDevice::RestartCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return restarts;
}

int SimulatedDevice::ConfigWriteCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return configWrites;
}

int SimulatedDevice::FlashBlocksWritten() const {
  std::lock_guard<std::mutex> lock(mutex);
  return flashBlocks;
}

int SimulatedDevice::EepromBlocksWritten() const {
  std::lock_guard<std::mutex> lock(mutex);
  return eepromBlocks;
}

std::vector<std::vector<uint8_t>> SimulatedDevice::FlashWritten() const {
  std::lock_guard<std::mutex> lock(mutex);
  return flash;
}

std::vector<std::vector<uint8_t>> SimulatedDevice::EepromWritten() const {
  std::lock_guard<std::mutex> lock(mutex);
  return eeprom;
}

void SimulatedDevice::RefuseBlocksWith(std::optional<uint8_t> code) {
  std::lock_guard<std::mutex> lock(mutex);
  // With a code set, flash blocks of the right length and every EEPROM block are answered with
  // that code and neither stored nor counted.
  blockRefusal = code;
}

// --- Faults -----------------------------------------------------------------

void SimulatedDevice::SetSilent(bool on) {
  std::lock_guard<std::mutex> lock(mutex);
  silent = on;
}

void SimulatedDevice::SetNoiseBeforeAnswer(int count) {
  std::lock_guard<std::mutex> lock(mutex);
  // Each count-based fault is consumed one per affected frame or answer in OnFrame; negative
  // counts become 0.
  noiseBytes = std::max(count, 0);
}

void SimulatedDevice::CorruptNextAnswerChecksums(int count) {
  std::lock_guard<std::mutex> lock(mutex);
  corruptChecksums = std::max(count, 0);
}

void SimulatedDevice::ReplyChecksumErrorToNextFrames(int count) {
  std::lock_guard<std::mutex> lock(mutex);
  checksumErrorReplies = std::max(count, 0);
}

void SimulatedDevice::DropNextFrames(int count) {
  std::lock_guard<std::mutex> lock(mutex);
  dropFrames = std::max(count, 0);
}

void SimulatedDevice::SetAnswerDelay(std::chrono::microseconds delay) {
  std::lock_guard<std::mutex> lock(mutex);
  answerDelay = std::max(delay, std::chrono::microseconds(0));
}

void SimulatedDevice::SetLineRatePacing(bool on) {
  std::lock_guard<std::mutex> lock(mutex);
  pacing = on;
}

void SimulatedDevice::SetEndlessAnswer(bool on, std::vector<uint8_t> pattern) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // An empty pattern keeps the stream off, since TopUpEndlessStream indexes the pattern modulo
    // its size.
    endless = on && !pattern.empty();
    endlessPattern = std::move(pattern);
  }
  Wake();  // switching off stops a running stream
}

void SimulatedDevice::OversizeNextAnswers(int count, uint8_t lengthByte) {
  std::lock_guard<std::mutex> lock(mutex);
  oversizeAnswers = std::max(count, 0);
  // The length byte claims `lengthByte`, and the payload is padded with 0x5A or cut to that many
  // bytes.
  oversizeLength = lengthByte;
}

void SimulatedDevice::ShortenNextAnswers(int count, int missingBytes) {
  std::lock_guard<std::mutex> lock(mutex);
  shortAnswers = std::max(count, 0);
  // A payload shorter than `missingBytes` is sent empty.
  shortBy = std::max(missingBytes, 0);
}

void SimulatedDevice::OverrideNextAnswerCodes(int count, uint8_t code) {
  std::lock_guard<std::mutex> lock(mutex);
  overrideAnswers = std::max(count, 0);
  overrideCode = code;
}

void SimulatedDevice::QueueRawAnswer(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mutex);
  // Each queued answer replaces the reply to one later frame, bypassing the handlers and the
  // answer faults.
  rawAnswers.push_back(std::move(bytes));
}

void SimulatedDevice::SendRaw(std::vector<uint8_t> bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Scheduled by the device thread on its next loop, not marked as an answer, so AnswersSent
    // does not count it.
    unaskedBytes.push_back(std::move(bytes));
  }
  Wake();
}

void SimulatedDevice::ClearFaults() {
  {
    // Pacing, block refusal, the override code, the oversize length and SendRaw bytes are left as
    // they are; bytes already queued for output are still sent.
    std::lock_guard<std::mutex> lock(mutex);
    silent = false;
    noiseBytes = corruptChecksums = checksumErrorReplies = dropFrames = 0;
    answerDelay = std::chrono::microseconds(0);
    endless = false;
    oversizeAnswers = shortAnswers = overrideAnswers = 0;
    rawAnswers.clear();
  }
  Wake();
}

// --- Log --------------------------------------------------------------------

std::vector<SimFrame> SimulatedDevice::Frames() const {
  std::lock_guard<std::mutex> lock(mutex);
  return frames;
}

size_t SimulatedDevice::FrameCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  // Counts every frame since ClearLog, including those trimmed from the list Frames returns.
  return framesLogged;
}

size_t SimulatedDevice::CountFrames(uint8_t command) const {
  std::lock_guard<std::mutex> lock(mutex);
  return framesByCommand[command];
}

std::vector<uint8_t> SimulatedDevice::ReceivedBytes() const {
  std::lock_guard<std::mutex> lock(mutex);
  return received;
}

uint64_t SimulatedDevice::RawBytesReceived() const {
  std::lock_guard<std::mutex> lock(mutex);
  return bytesLogged;
}

uint64_t SimulatedDevice::IgnoredBytes() const {
  std::lock_guard<std::mutex> lock(mutex);
  return ignoredBytes;
}

int SimulatedDevice::InterrogationCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return interrogations;
}

uint64_t SimulatedDevice::AnswersSent() const {
  std::lock_guard<std::mutex> lock(mutex);
  return answersSent;
}

uint64_t SimulatedDevice::BytesSent() const {
  std::lock_guard<std::mutex> lock(mutex);
  return bytesSent;
}

bool SimulatedDevice::WaitForFrames(size_t count, std::chrono::milliseconds timeout) const {
  // Each wait is woken by the device thread's notifications and compares a cumulative counter, so
  // counts are totals since ClearLog.
  return WaitFor(mutex, changed, timeout, [&] { return framesLogged >= count; });
}

bool SimulatedDevice::WaitForCommandFrames(uint8_t command, size_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(mutex, changed, timeout, [&] { return framesByCommand[command] >= count; });
}

bool SimulatedDevice::WaitForRawBytes(uint64_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(mutex, changed, timeout, [&] { return bytesLogged >= count; });
}

bool SimulatedDevice::WaitForInterrogations(int count, std::chrono::milliseconds timeout) const {
  return WaitFor(mutex, changed, timeout, [&] { return interrogations >= count; });
}

bool SimulatedDevice::WaitForAnswersSent(uint64_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(mutex, changed, timeout, [&] { return answersSent >= count; });
}

bool SimulatedDevice::WaitForBytesSent(uint64_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(mutex, changed, timeout, [&] { return bytesSent >= count; });
}

// Resets only the log and its counters; restarts, config writes and written blocks keep counting.
void SimulatedDevice::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex);
  frames.clear();
  received.clear();
  framesLogged = 0;
  bytesLogged = 0;
  framesByCommand.fill(0);
  ignoredBytes = 0;
  interrogations = 0;
  answersSent = 0;
  bytesSent = 0;
}

// --- The device's answers ---------------------------------------------------

std::optional<SimAnswer> SimulatedDevice::HandleApplicationCommand(const SimFrame& frame) {
  const std::vector<uint8_t>& p = frame.payload;
  // The lock is held for the whole switch, so a read or write of memory is atomic with respect to
  // the test accessors.
  std::lock_guard<std::mutex> lock(mutex);
  switch (frame.command) {
    case GET_VER:
      return SimAnswer{GET_VER_ANSWER, version.ApplicationBytes()};
    case READ_CONF: {
      if (p.size() != 3) return SimAnswer{UNDEF_COM, {}};
      // Address low byte first: payload {0x10, 0x00, 4} reads 4 bytes from address 16.
      const size_t address = p[0] | (p[1] << 8);
      const size_t count = p[2];
      // The answer carries the address too and must fit a frame.
      if (count > 250 || address + count > config.size()) return SimAnswer{UNDEF_COM, {}};
      SimAnswer answer{READ_CONF_ANSWER, {p[0], p[1]}};
      answer.payload.insert(answer.payload.end(), config.begin() + address,
                            config.begin() + address + count);
      return answer;
    }
    case WRITE_CONF: {
      if (p.size() < 2) return SimAnswer{UNDEF_COM, {}};
      const size_t address = p[0] | (p[1] << 8);
      // Two bytes of address with no data count as a write and answer WRITE_CONF_OK.
      const size_t count = p.size() - 2;
      // Bytes past the memory cannot be written back and verified.
      if (address + count > config.size()) return SimAnswer{WRITE_VERIF_FAULT, {}};
      std::copy(p.begin() + 2, p.end(), config.begin() + address);
      ++configWrites;
      return SimAnswer{WRITE_CONF_OK, {}};
    }
    case RESTART_APPL:
      ++restarts;
      return SimAnswer{RESTART_APPL_OK, {}};
    case END_OF_PC2CPU:
      return SimAnswer{END_OF_PC2CPU_OK, {}};
    case CBL_START_BOOT:
      // From the next frame on, OnFrame routes frames to HandleBootloaderCommand.
      bootloader = true;
      return SimAnswer{CBL_START_BOOT_OK, {}};
    default:
      return SimAnswer{UNDEF_COM, {}};
  }
}

std::optional<SimAnswer> SimulatedDevice::HandleBootloaderCommand(const SimFrame& frame) {
  std::lock_guard<std::mutex> lock(mutex);
  switch (frame.command) {
    case CBL_GET_VER:
      return SimAnswer{CBL_GET_VER_ANSWER, version.BootloaderBytes()};
    case CBL_WR_FLASH:
      // Flash blocks must carry exactly 134 bytes, checked before any refusal; EEPROM blocks have
      // no length check.
      if (frame.payload.size() != 134) return SimAnswer{CBL_WRONG_LENGTH, {}};
      if (blockRefusal) return SimAnswer{*blockRefusal, {}};
      ++flashBlocks;
      flash.push_back(frame.payload);
      return SimAnswer{CBL_WR_FLASH_OK, {}};
    case CBL_WR_EEPROM:
      if (blockRefusal) return SimAnswer{*blockRefusal, {}};
      ++eepromBlocks;
      eeprom.push_back(frame.payload);
      return SimAnswer{CBL_WR_EEPROM_OK, {}};
    case CBL_END_PROG:
      bootloader = false;  // the new application starts
      return SimAnswer{CBL_END_PROG_OK, {}};
    default:
      return SimAnswer{CBL_UNDEF_COM, {}};
  }
}

// --- The device thread ------------------------------------------------------

void SimulatedDevice::Run() {
  // Wake-ups as close to the byte schedule as the kernel allows.
  ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  // Each pass runs control requests, moves SendRaw bytes and endless-stream bytes into the output
  // queue, waits in ppoll, reads whatever arrived, then writes the bytes that are due.
  for (;;) {
    RunControlRequests();
    if (stopRequested) return;

    Clock::time_point now = Clock::now();
    std::vector<std::vector<uint8_t>> unasked;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Swapped out so that Schedule runs without holding the lock.
      unasked.swap(unaskedBytes);
    }
    for (const auto& bytes : unasked) Schedule(bytes, now, false);
    TopUpEndlessStream(now);

    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {pty.MasterFd(), POLLIN, 0}};
    // While unplugged only the eventfd is polled, so a Replug request can still wake the thread.
    const nfds_t count = pty.IsOpen() ? 2 : 1;
    timespec wait{};
    timespec* timeout = nullptr;  // until something happens
    // POLLOUT is asked for only once the front byte is due; otherwise the timeout is the time
    // until it is due, e.g. 1.5 ms gives tv_sec 0 and tv_nsec 1500000.
    if (pty.IsOpen() && !output.empty()) {
      if (output.front().due <= now) {
        fds[1].events |= POLLOUT;
      } else {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(output.front().due - now);
        wait.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        wait.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        timeout = &wait;
      }
    }
    const int ready = ::ppoll(fds, count, timeout, nullptr);
    // EINTR just starts another pass; any other error ends the thread, and Stop still joins it.
    if (ready < 0 && errno != EINTR) return;
    now = Clock::now();
    // Draining the counter lets the next ppoll block again.
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      uint64_t value;
      (void)!::read(wakeFd, &value, sizeof value);
    }
    if (count == 2 && ready > 0) {
      if (fds[1].revents & POLLIN) {
        ReceiveAvailable(now);
      } else if (fds[1].revents & (POLLHUP | POLLERR)) {
        // Cannot happen while the kept slave is open; do not spin if it does.
        ::usleep(1000);
      }
    }
    // Runs on every pass with a fresh time, whether or not POLLOUT was reported.
    WriteDue(Clock::now());
  }
}

void SimulatedDevice::ReceiveAvailable(Clock::time_point now) {
  uint8_t chunk[4096];
  for (;;) {
    // Keeps reading until read returns no bytes, so one wake-up takes in everything available.
    const ssize_t n = ::read(pty.MasterFd(), chunk, sizeof chunk);
    if (n <= 0) return;
    bool paced;
    {
      std::lock_guard<std::mutex> lock(mutex);
      received.insert(received.end(), chunk, chunk + n);
      bytesLogged += static_cast<uint64_t>(n);
      // A simulator left running for days keeps only the recent bytes.
      if (received.size() > MAX_LOGGED_BYTES)
        received.erase(received.begin(), received.end() - MAX_LOGGED_BYTES / 2);
      paced = pacing;
    }
    changed.notify_all();
    // Every byte of a chunk shares one read time; with pacing, OnByte spreads their arrivals out.
    for (ssize_t i = 0; i < n; ++i) OnByte(chunk[i], now, paced);
  }
}

void SimulatedDevice::OnByte(uint8_t byte, Clock::time_point readTime, bool paced) {
  // On the wire a byte is complete one byte time after the one before it at
  // the earliest, and never before it was written.
  const Clock::time_point arrival =
      paced ? std::max(readTime, lastArrival) + BYTE_TIME : readTime;
  // With pacing, three bytes read together at t after a quiet line arrive at t+B, t+2B and t+3B, B
  // being BYTE_TIME.
  lastArrival = arrival;

  // A partial frame whose previous byte was read more than FRAME_GAP_RESET earlier is dropped
  // before this byte is decoded.
  if (decoder.InFrame() && readTime - lastReadTime > FRAME_GAP_RESET) decoder.Reset();
  lastReadTime = readTime;

  SimFrame frame;
  const SimFrameDecoder::Result result = decoder.Feed(byte, frame);
  if (result != SimFrameDecoder::Result::Ignored) {
    // A byte that belongs to a frame breaks any partial burst match.
    recentIgnored.clear();
    if (result == SimFrameDecoder::Result::Complete) OnFrame(frame, arrival);
    return;
  }
  const std::vector<uint8_t>& burst = InterrogationBurst();
  recentIgnored.push_back(byte);
  // A sliding window over the last burst.size() ignored bytes; a full match counts one
  // interrogation and clears the window so overlapping matches are not counted twice.
  if (recentIgnored.size() > burst.size()) recentIgnored.erase(recentIgnored.begin());
  const bool isBurst = recentIgnored == burst;
  if (isBurst) recentIgnored.clear();
  {
    std::lock_guard<std::mutex> lock(mutex);
    ++ignoredBytes;
    if (isBurst) ++interrogations;
  }
  if (isBurst) changed.notify_all();
}

// Logs the frame with its arrival time, then chooses the reply: none when silent or dropped, a
// queued raw answer, the start of an endless stream, a checksum error, or the handler's answer.
// Answer faults then apply in a fixed order: code override, the 255 cap, shortening, oversizing,
// checksum corruption, noise prefix.
void SimulatedDevice::OnFrame(const SimFrame& frame, Clock::time_point arrival) {
  Clock::time_point earliest;
  std::optional<SimAnswer> answer;
  std::vector<uint8_t> raw;
  bool rawAnswer = false;
  bool inBootloader = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    frames.push_back(frame);
    frames.back().arrival = arrival;
    ++framesLogged;
    ++framesByCommand[frame.command];
    if (frames.size() > MAX_LOGGED_FRAMES)
      frames.erase(frames.begin(), frames.end() - MAX_LOGGED_FRAMES / 2);
    changed.notify_all();
    // The answer delay counts from the arrival of the frame's last byte.
    earliest = arrival + answerDelay;
    if (silent) return;
    if (dropFrames > 0) {
      --dropFrames;
      return;
    }
    if (!rawAnswers.empty()) {
      raw = std::move(rawAnswers.front());
      rawAnswers.pop_front();
      rawAnswer = true;
    } else if (endless) {
      streaming = true;
      return;
    } else if (!frame.checksumOk || checksumErrorReplies > 0) {
      if (frame.checksumOk) --checksumErrorReplies;
      answer = SimAnswer{bootloader ? uint8_t(CBL_CHECKSUM_ER) : uint8_t(CHECKSUM_ER), {}};
    }
    inBootloader = bootloader;
  }
  if (rawAnswer) {
    Schedule(raw, earliest, true);
    return;
  }
  if (!answer) {
    // The device kind's handlers run without the lock: they may use the accessors.
    answer = inBootloader ? HandleBootloaderCommand(frame) : HandleApplicationCommand(frame);
    if (!answer) return;
  }

  std::vector<uint8_t> wire;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (overrideAnswers > 0) {
      --overrideAnswers;
      answer->command = overrideCode;
    }
    std::vector<uint8_t>& payload = answer->payload;
    // The length byte holds at most 255, so longer payloads are cut.
    if (payload.size() > 255) payload.resize(255);
    if (shortAnswers > 0) {
      --shortAnswers;
      // A 13-byte payload shortened by 5 leaves 8, and the length byte says 8, so the frame is
      // consistent but short.
      payload.resize(payload.size() > size_t(shortBy) ? payload.size() - shortBy : 0);
    }
    uint8_t lengthByte = static_cast<uint8_t>(payload.size());
    if (oversizeAnswers > 0) {
      --oversizeAnswers;
      lengthByte = oversizeLength;
      // Applied after shortening, so an oversized answer always claims and carries oversizeLength
      // bytes.
      payload.resize(oversizeLength, 0x5A);
    }
    uint16_t checksumAdjust = 0;
    if (corruptChecksums > 0) {
      --corruptChecksums;
      checksumAdjust = 1;
    }
    // Noise bytes cannot be taken for a prefix, so the PC's decoder should skip them.
    for (int i = 0; i < noiseBytes; ++i) wire.push_back(NoiseByte(i));
    const std::vector<uint8_t> frameBytes =
        SimFrameEncoder::Encode(answer->command, lengthByte, payload, checksumAdjust);
    wire.insert(wire.end(), frameBytes.begin(), frameBytes.end());
  }
  Schedule(wire, earliest, true);
}

void SimulatedDevice::Schedule(const std::vector<uint8_t>& bytes, Clock::time_point earliest,
                               bool isAnswer) {
  if (bytes.empty()) return;
  bool paced;
  {
    std::lock_guard<std::mutex> lock(mutex);
    paced = pacing;
  }
  // Bytes are never due before bytes already queued, so the output keeps its order.
  if (!output.empty()) earliest = std::max(earliest, output.back().due);
  if (paced) {
    // Absolute schedule: byte i is complete (i + 1) byte times after the line
    // is free, however late the thread wakes for it.
    Clock::time_point at = std::max(earliest, lineFreeAt);
    for (const uint8_t byte : bytes) {
      at += BYTE_TIME;
      output.push_back({byte, at, false});
    }
    lineFreeAt = at;
  } else {
    // Unpaced, every byte is due at `earliest` and WriteDue can send them in a single write.
    for (const uint8_t byte : bytes) output.push_back({byte, earliest, false});
    lineFreeAt = std::max(lineFreeAt, earliest);
  }
  // Only the last byte of an answer is marked, so AnswersSent rises once the whole answer has been
  // written.
  output.back().endsAnswer = isAnswer;
}

void SimulatedDevice::TopUpEndlessStream(Clock::time_point now) {
  std::vector<uint8_t> pattern;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!endless) {
      streaming = false;
      return;
    }
    pattern = endlessPattern;
  }
  // Tops up only while fewer than 64 bytes are queued, filling to 128: with 40 queued, 88 bytes
  // are added. streamPosition carries over, so the pattern continues where the last top-up
  // stopped.
  if (!streaming || !pty.IsOpen() || output.size() >= 64) return;
  std::vector<uint8_t> bytes;
  while (output.size() + bytes.size() < 128) {
    bytes.push_back(pattern[streamPosition % pattern.size()]);
    ++streamPosition;
  }
  Schedule(bytes, now, false);
}

void SimulatedDevice::WriteDue(Clock::time_point now) {
  if (!pty.IsOpen() || output.empty()) return;
  uint8_t chunk[4096];
  size_t count = 0;
  // Takes the leading run of due bytes, at most 4096, in queue order.
  while (count < output.size() && count < sizeof chunk && output[count].due <= now) {
    chunk[count] = output[count].value;
    ++count;
  }
  if (count == 0) return;
  const ssize_t written = ::write(pty.MasterFd(), chunk, count);
  if (written <= 0) return;  // full: poll waits for room
  uint64_t answers = 0;
  // A partial write pops only the bytes written; the rest stay queued for the next pass.
  for (ssize_t i = 0; i < written; ++i) {
    if (output.front().endsAnswer) ++answers;
    output.pop_front();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    bytesSent += static_cast<uint64_t>(written);
    answersSent += answers;
  }
  changed.notify_all();
}
