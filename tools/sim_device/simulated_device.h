// A device of the family behind a pseudo-terminal, run on its own thread.
//
// The client opens SlavePath() (or "\\.\COMn" after LinkAsPort(n)) as its
// serial port. The device decodes frames with its own decoder, answers the
// generic application and bootloader commands, logs everything it receives and
// can be told to misbehave. Every public method is thread-safe.
//
// Device kinds add their commands by deriving and overriding
// HandleApplicationCommand / HandleBootloaderCommand (they run on the device
// thread, without the device's lock held). A derived class constructs the
// base with start = false, calls Start() at the end of its own constructor and
// Stop() first thing in its destructor, so the thread never runs a half-built
// or half-destroyed object.
#pragma once

#include <wx/string.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "port_map_link.h"
#include "pseudo_terminal.h"
#include "sim_frame.h"
#include "sim_frame_codec.h"
#include "sim_version_record.h"

class SimulatedDevice {
 public:
  using Clock = std::chrono::steady_clock;
  // One character on the wire at 19200 baud, 8N1: start, 8 data, stop bit.
  static constexpr std::chrono::nanoseconds BYTE_TIME{10'000'000'000LL / 19200};
  // A partial frame is dropped after this much silence inside it.
  static constexpr std::chrono::milliseconds FRAME_GAP_RESET{200};
  static constexpr size_t DEFAULT_CONFIG_SIZE = 256;
  // The interrogation burst: eight 0xFF, then the vendor name twice.
  static const std::vector<uint8_t>& InterrogationBurst();

  explicit SimulatedDevice(bool start = true);
  virtual ~SimulatedDevice();
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  void Start();
  void Stop();

  // --- The line -----------------------------------------------------------
  // The path the client opens (changes on Replug).
  std::string SlavePath() const;
  // Makes "\\.\COMn" lead here through the user's port map; the entry is
  // removed on destruction. Returns an error text, empty on success.
  std::string LinkAsPort(int portNumber);
  // Removes the entry now, if it still leads here. Returns an error text
  // (the entry was left alone), empty when it is gone.
  std::string UnlinkPort();
  // "\\.\COMn" once linked, else the slave path.
  wxString PortName() const;
  // Closes the device's side: the client's line hangs up.
  void Unplug();
  // A new pseudo-terminal (a new slave path); the port map entry follows.
  // Returns an error text, empty on success.
  std::string Replug();
  bool IsPlugged() const;
  // Why the pseudo-terminal could not be made, empty when all is well.
  std::string SetupError() const;

  // --- Identity and memory --------------------------------------------------
  void SetVersion(const SimVersionRecord& version);
  SimVersionRecord Version() const;
  // In bootloader mode every application command is answered with
  // CBL_UNDEF_COM. CBL_START_BOOT enters it, CBL_END_PROG leaves it.
  void SetBootloaderMode(bool on);
  bool InBootloaderMode() const;
  // The configuration memory (default 256 bytes of 0xFF, erased EEPROM).
  void SetConfigSize(size_t size);
  void SetConfig(uint16_t address, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Config() const;
  int RestartCount() const;
  int ConfigWriteCount() const;
  int FlashBlocksWritten() const;
  int EepromBlocksWritten() const;
  // The contents of the accepted flash and EEPROM blocks, in the order written
  // (the bootloader keeps them instead of a processor's memory).
  std::vector<std::vector<uint8_t>> FlashWritten() const;
  std::vector<std::vector<uint8_t>> EepromWritten() const;
  // From now on every flash and EEPROM block is refused with `code` (e.g.
  // CBL_WR_NOT_AUTH, CBL_WR_FAULT, CBL_LOW_SECUR); nullopt accepts them again.
  void RefuseBlocksWith(std::optional<uint8_t> code);

  // --- Faults (all switchable at run time) ----------------------------------
  // Frames are still decoded and logged, nothing is answered.
  void SetSilent(bool on);
  // `count` noise bytes (never 0xEE) before each answer.
  void SetNoiseBeforeAnswer(int count);
  // The next `count` answers carry a wrong checksum.
  void CorruptNextAnswerChecksums(int count);
  // The next `count` good frames are answered with CHECKSUM_ER
  // (CBL_CHECKSUM_ER in bootloader mode).
  void ReplyChecksumErrorToNextFrames(int count);
  // The next `count` frames get no answer.
  void DropNextFrames(int count);
  // Time between the end of a frame and the start of its answer.
  void SetAnswerDelay(std::chrono::microseconds delay);
  // Honest timing of the 19200 baud line in both directions: a received byte
  // counts as arrived one byte time after the previous one at the earliest, an
  // answer starts once its frame's last byte would have arrived, and its bytes
  // become readable one by one on an absolute schedule of one byte time each.
  void SetLineRatePacing(bool on);
  // From the next frame on, the answer is `pattern` repeated without end,
  // until switched off again.
  void SetEndlessAnswer(bool on, std::vector<uint8_t> pattern = {0x55});
  // The next `count` answers claim `lengthByte` (above 252) payload bytes and
  // carry that many, with a correct checksum.
  void OversizeNextAnswers(int count, uint8_t lengthByte = 255);
  // The next `count` answers lack their last `missingBytes` payload bytes
  // (length byte and checksum consistent with what is sent).
  void ShortenNextAnswers(int count, int missingBytes = 1);
  // The next `count` answers carry `code` instead of their own code.
  void OverrideNextAnswerCodes(int count, uint8_t code);
  // The next frame is answered with exactly these bytes (queued, one per frame).
  void QueueRawAnswer(std::vector<uint8_t> bytes);
  // Sends these bytes now, unasked (still paced when pacing is on).
  void SendRaw(std::vector<uint8_t> bytes);
  void ClearFaults();

  // --- Log ------------------------------------------------------------------
  // Frames() and ReceivedBytes() keep the recent part of a long run (at most
  // MAX_LOGGED_FRAMES frames and MAX_LOGGED_BYTES bytes); the counts are exact.
  static constexpr size_t MAX_LOGGED_FRAMES = 100000;
  static constexpr size_t MAX_LOGGED_BYTES = 4 << 20;
  std::vector<SimFrame> Frames() const;
  size_t FrameCount() const;
  size_t CountFrames(uint8_t command) const;
  // Every byte received, in order, and how many.
  std::vector<uint8_t> ReceivedBytes() const;
  uint64_t RawBytesReceived() const;
  // Bytes outside any frame (noise, bursts) and complete interrogation bursts.
  uint64_t IgnoredBytes() const;
  int InterrogationCount() const;
  // Answers whose last byte has been written, and all bytes written.
  uint64_t AnswersSent() const;
  uint64_t BytesSent() const;
  bool WaitForFrames(size_t count, std::chrono::milliseconds timeout) const;
  // Until CountFrames(command) reaches `count`.
  bool WaitForCommandFrames(uint8_t command, size_t count, std::chrono::milliseconds timeout) const;
  bool WaitForRawBytes(uint64_t count, std::chrono::milliseconds timeout) const;
  bool WaitForInterrogations(int count, std::chrono::milliseconds timeout) const;
  bool WaitForAnswersSent(uint64_t count, std::chrono::milliseconds timeout) const;
  bool WaitForBytesSent(uint64_t count, std::chrono::milliseconds timeout) const;
  void ClearLog();

 protected:
  // Answers of the running application; nullopt means no answer. The base
  // knows GET_VER, READ_CONF, WRITE_CONF, RESTART_APPL, END_OF_PC2CPU and
  // CBL_START_BOOT, and answers UNDEF_COM to anything else.
  virtual std::optional<SimAnswer> HandleApplicationCommand(const SimFrame& frame);
  // Answers of the bootloader: CBL_GET_VER, CBL_WR_FLASH, CBL_WR_EEPROM,
  // CBL_END_PROG; CBL_UNDEF_COM to anything else.
  virtual std::optional<SimAnswer> HandleBootloaderCommand(const SimFrame& frame);

 private:
  struct OutByte {
    uint8_t value;
    Clock::time_point due;  // readable by the client from then on
    bool endsAnswer;
  };

  void Run();
  void RunControlRequests();
  void RunOnDeviceThread(const std::function<void()>& request);
  void Wake() const;
  void ReceiveAvailable(Clock::time_point now);
  void OnByte(uint8_t byte, Clock::time_point readTime, bool paced);
  void OnFrame(const SimFrame& frame, Clock::time_point arrival);
  void Schedule(const std::vector<uint8_t>& bytes, Clock::time_point earliest, bool isAnswer);
  void TopUpEndlessStream(Clock::time_point now);
  void WriteDue(Clock::time_point now);
  void ClosePty();
  std::string OpenPty();

  mutable std::mutex mutex;
  mutable std::condition_variable changed;

  // Device state, under `mutex`.
  SimVersionRecord version;
  bool bootloader = false;
  std::vector<uint8_t> config;
  int restarts = 0;
  int configWrites = 0;
  int flashBlocks = 0;
  int eepromBlocks = 0;
  std::vector<std::vector<uint8_t>> flash;
  std::vector<std::vector<uint8_t>> eeprom;
  std::optional<uint8_t> blockRefusal;

  // Faults, under `mutex`.
  bool silent = false;
  int noiseBytes = 0;
  int corruptChecksums = 0;
  int checksumErrorReplies = 0;
  int dropFrames = 0;
  std::chrono::microseconds answerDelay{0};
  bool pacing = false;
  bool endless = false;
  std::vector<uint8_t> endlessPattern;
  int oversizeAnswers = 0;
  uint8_t oversizeLength = 255;
  int shortAnswers = 0;
  int shortBy = 1;
  int overrideAnswers = 0;
  uint8_t overrideCode = 0;
  std::deque<std::vector<uint8_t>> rawAnswers;
  std::vector<std::vector<uint8_t>> unaskedBytes;

  // Log, under `mutex`.
  std::vector<SimFrame> frames;
  uint64_t framesLogged = 0;
  std::array<uint64_t, 256> framesByCommand{};
  uint64_t bytesLogged = 0;
  std::vector<uint8_t> received;
  uint64_t ignoredBytes = 0;
  int interrogations = 0;
  uint64_t answersSent = 0;
  uint64_t bytesSent = 0;

  // The line, under `mutex` for readers; changed only on the device thread
  // (or before it starts).
  PseudoTerminal pty;
  PortMapLink link;
  std::string slavePath;
  std::string setupError;
  bool plugged = false;
  int linkedPort = 0;

  // Device thread only.
  SimFrameDecoder decoder;
  std::deque<OutByte> output;
  Clock::time_point lineFreeAt{};    // when the last scheduled byte is done
  Clock::time_point lastArrival{};   // paced arrival of the last received byte
  Clock::time_point lastReadTime{};  // real time the last byte was read
  std::vector<uint8_t> recentIgnored;  // the tail of ignored bytes, for the burst
  bool streaming = false;
  size_t streamPosition = 0;

  // Thread control.
  int wakeFd = -1;
  std::thread thread;
  std::atomic<bool> running{false};
  std::atomic<bool> stopRequested{false};
  std::mutex requestMutex;
  std::condition_variable requestDone;
  std::vector<std::function<void()>> requests;
  uint64_t requestsQueued = 0;
  uint64_t requestsDone = 0;
};
