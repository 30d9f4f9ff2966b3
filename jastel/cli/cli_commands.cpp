/*
 * Carries out each jastel-cli subcommand. Run dispatches on the parsed command, and each handler
 * checks its operands, loads or builds a configuration, talks to the device through
 * TDeviceCommands and prints its result as text or JSON. Files are loaded through
 * LoadConfiguration, which settles the device kind from --kind or the file's extension and reports
 * missing settings. SaveConfiguration writes a configuration to a file or to standard output.
 * Commands that change the device ask for confirmation first, and the rig notice goes to standard
 * error at most once per run before a device exchange. Errors go to standard error with a
 * "jastel-cli:" prefix and map to the TExit codes.
 */
#include "cli_commands.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Nxx_const.h"
#include "Qdr_configuration.h"
#include "Qdr_device.h"
#include "Zel_configuration.h"
#include "Zel_device.h"
#include "cli_terminal.h"
#include "device_commands.h"
#include "file_config_parse.h"
#include "port_assignment.h"
#include "port_map.h"
#include "settings_listing.h"
#include "utf8_file_conv.h"
#include "version_message.h"

using json = nlohmann::ordered_json;

// Points at the device layer's own warning text, so the window and the command line print the same
// words.
const char* const TCliCommands::RIG_NOTICE = TDeviceCommands::TURN_OFF_RIG_WARNING;

namespace {

constexpr int PORT_COUNT = 30;  // the ports the configurator's Port menu offers
constexpr int MOST_PORT = 255;  // the most the port map names

std::string Text(const wxString& text) { return text.utf8_string(); }

// A message of the device layer, whose lines may end in a line feed, as one
// block ending in exactly one.
void PrintError(const wxString& message) {
  wxString text = message;
  while (text.EndsWith("\n")) text.RemoveLast();
  std::fprintf(stderr, "jastel-cli: %s\n", Text(text).c_str());
}

void PrintError(const std::string& message) { PrintError(wxString::FromUTF8(message)); }

void PrintError(const char* message) { PrintError(wxString::FromUTF8(message)); }

const char* KindName(uint8_t productType) { return TConstants_Nxx::GetProductTypeItem(productType).caption; }

// Only the two exact lower-case spellings map to a kind; an empty option (not given) yields
// PT_UNDEFINED, which callers treat as no kind.
uint8_t KindOfOption(const std::string& kind) {
  if (kind == "zeltrix") return PT_ZEL;
  if (kind == "quadrix") return PT_QDR;
  return PT_UNDEFINED;
}

// The kind a configuration file's name announces (its extension is the
// kind's short caption, as the window's save dialog proposes it).
uint8_t KindOfFileName(const std::string& path) {
  // The extension is compared case-insensitively with each kind's shortCaption; a name with no
  // extension or another one gives PT_UNDEFINED.
  const wxString extension = wxFileName(wxString::FromUTF8(path)).GetExt();
  for (uint8_t kind : {PT_ZEL, PT_QDR})
    if (extension.IsSameAs(TConstants_Nxx::GetProductTypeItem(kind).shortCaption, false)) return kind;
  return PT_UNDEFINED;
}

// Null for PT_UNDEFINED; every caller reaches here only with a kind settled by --kind, a file name
// or a loaded file.
std::unique_ptr<TConfiguration> NewConfiguration(uint8_t kind) {
  if (kind == PT_ZEL) return std::make_unique<TConfiguration_Zel>();
  if (kind == PT_QDR) return std::make_unique<TConfiguration_Qdr>();
  return nullptr;
}

// Every kind other than PT_ZEL, PT_UNDEFINED included, gets the Qdr protocol; Version and Upgrade
// pass PT_UNDEFINED here when no --kind is given.
std::unique_ptr<TProtocol> NewProtocol(uint8_t kind) {
  if (kind == PT_ZEL) return std::make_unique<TProtocol_Zel>();
  return std::make_unique<TProtocol_Qdr>();
}

// "COM3" (any case) as the port name the programs open, or false.
bool PortNameOf(const std::string& port, wxString& name) {
  // Four to six characters leave one to three digits after "COM".
  if (port.size() < 4 || port.size() > 6) return false;
  if (wxString::FromUTF8(port.substr(0, 3)).Upper() != "COM") return false;
  int number = 0;
  for (size_t i = 3; i < port.size(); ++i) {
    if (port[i] < '0' || port[i] > '9') return false;
    number = number * 10 + (port[i] - '0');
  }
  // Refuses a leading zero ("COM012"), "COM0" and anything above MOST_PORT; "com12" passes with
  // number 12 and becomes PortMap's name for port 12.
  if (port[3] == '0' || number < 1 || number > MOST_PORT) return false;
  name = PortMap::PortName(number);
  return true;
}

// Prints the error itself; every caller returns USAGE on false.
bool NeedPort(const std::string& port, wxString& name) {
  if (PortNameOf(port, name)) return true;
  PrintError("\"" + port + "\" is no port: give COM1 to COM" + std::to_string(MOST_PORT));
  return false;
}

// Said once, before the first exchange with a device that may be a band decoder.
void RigNoticeOnce() {
  // A function-local flag, so the notice appears at most once per process, even when Diff reads
  // two ports.
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "%s\n", TCliCommands::RIG_NOTICE);
}

// Prints the error, then gives PORT_NOT_OPENED when the port could not be opened and REFUSED for
// any other failure.
int Failure(const TDeviceCommands::TOutcome& outcome) {
  PrintError(outcome.error);
  return outcome.portNotOpened ? TCliCommands::PORT_NOT_OPENED : TCliCommands::REFUSED;
}

// The keys of the kind that `path` lacks (all of them for a foreign file).
bool MissingKeys(const std::string& path, const TConfiguration& kind, std::vector<std::string>& missing) {
  // Returns false only when the file cannot be opened; keys go into `missing` in StoredEntries'
  // order, so missing.front() is the first absent key in that order.
  wxFileInputStream stream(wxString::FromUTF8(path));
  if (!stream.IsOk()) return false;
  wxLogNull quiet;  // a foreign file's lines are not the user's concern here
  const TFileConfigParse tolerant;
  wxFileConfig store(stream, TUtf8FileConv());
  // Auto save is off, so destroying this probe store writes nothing.
  store.DisableAutoSave();
  for (const auto& entry : StoredEntries(kind))
    if (!store.HasEntry("/" + wxString::FromUTF8(entry.first))) missing.push_back(entry.first);
  return true;
}

// Loads a configuration file of the kind `--kind` or its name gives. Prints
// why not and returns null when it cannot; `strict` refuses a file that lacks
// any of the kind's settings (it would write defaults nobody chose).
std::unique_ptr<TConfiguration> LoadConfiguration(const std::string& path, const std::string& kindOption,
                                                  bool strict) {
  // An explicit --kind wins over the name; otherwise the extension decides.
  uint8_t kind = kindOption.empty() ? KindOfFileName(path) : KindOfOption(kindOption);
  if (kind == PT_UNDEFINED) {
    PrintError(path + ": the kind of the file is not known from its name (.Zel or .Qdr): give --kind");
    return nullptr;
  }
  // A name that announces a kind must agree with --kind; a name with an unknown extension accepts
  // whatever --kind says.
  const uint8_t named = KindOfFileName(path);
  if (named != PT_UNDEFINED && named != kind) {
    PrintError(path + ": the file's name says " + KindName(named) + ", --kind says " + KindName(kind));
    return nullptr;
  }
  std::unique_ptr<TConfiguration> configuration = NewConfiguration(kind);
  std::vector<std::string> missing;
  // The || short-circuits, so LoadFromFile is not tried on a file MissingKeys could not open;
  // either failure gives the same message.
  if (!MissingKeys(path, *configuration, missing) || !configuration->LoadFromFile(wxString::FromUTF8(path))) {
    PrintError(path + ": cannot read the file");
    return nullptr;
  }
  const size_t total = StoredEntries(*configuration).size();
  // A file that lacks every key of the kind, such as a file of the other kind, is refused even
  // when not strict.
  if (missing.size() == total) {
    PrintError(path + ": holds no configuration of a " + KindName(kind));
    return nullptr;
  }
  // Example: a file lacking 3 of 40 settings is refused by write (strict) but loaded by show and
  // diff, with those 3 at their defaults.
  if (!missing.empty()) {
    const std::string what = path + ": lacks " + std::to_string(missing.size()) + " of the " + KindName(kind) +
                             "'s " + std::to_string(total) + " settings (the first: " + missing.front() + ")";
    if (strict) {
      PrintError(what + "; a truncated or foreign file is not written");
      return nullptr;
    }
    PrintError(what + "; they show their defaults");
  }
  return configuration;
}

// The file as Save writes it, for standard output.
std::string SavedText(const TConfiguration& configuration) {
  // Starts from an empty in-memory store, so the text holds only what Save puts in, then
  // serializes it as UTF-8 into memory and copies the bytes out.
  wxStringInputStream nothing(wxString{});
  wxFileConfig store(nothing, TUtf8FileConv());
  store.DisableAutoSave();
  configuration.Save(&store);
  wxMemoryOutputStream text;
  store.Save(text, wxConvUTF8);
  std::string contents(text.GetLength(), '\0');
  text.CopyTo(contents.data(), contents.size());
  return contents;
}

int SaveConfiguration(const TConfiguration& configuration, const std::string& output) {
  // The output "-" means standard output; a failed flush, such as on a closed pipe, gives REFUSED.
  if (output == "-") {
    const std::string text = SavedText(configuration);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? TCliCommands::DONE : TCliCommands::REFUSED;
  }
  wxString reason;
  if (!configuration.SaveToFile(wxString::FromUTF8(output), &reason)) {
    PrintError(output + ": cannot write the file: " + Text(reason));
    return TCliCommands::REFUSED;
  }
  return TCliCommands::DONE;
}

// Confirmation for an exchange that changes the device: asked on a terminal,
// given by --yes; without either nothing is sent.
bool Confirmed(bool yes, const std::string& question) {
  // --yes wins over everything; with standard input redirected no question is asked, so a script
  // without --yes sends nothing.
  if (yes) return true;
  if (!TCliTerminal::InputIsTerminal()) {
    PrintError("standard input is not a terminal: give --yes to go ahead; nothing was sent to the device");
    return false;
  }
  if (TCliTerminal::Confirm(question)) return true;
  PrintError("not confirmed; nothing was sent to the device");
  return false;
}

json RowJson(const TSettingRow& row) {
  return {{"page", Text(row.page)}, {"label", Text(row.label)}, {"value", Text(row.value)}, {"greyed", row.greyed}};
}

// Settings one per line under their page's title.
void PrintRows(const TSettingRows& rows) {
  // A header is printed each time the page differs from the previous row's, so rows of one page
  // must come together; the first row gets one unless its page is empty.
  wxString page;
  for (const TSettingRow& row : rows) {
    if (row.page != page) {
      page = row.page;
      std::printf("\n[%s]\n", Text(page).c_str());
    }
    std::printf("  %s\n", Text(row.Line()).c_str());
  }
}

std::string LabelLine(const wxString& label) {
  TSettingRow row{wxString(), label, wxString(), false};
  // The line of a row with an empty value ends in the two characters removed below, which leaves
  // the label as listings format it.
  wxString line = row.Line();
  line.RemoveLast(2);  // ": "
  return Text(line);
}

// Headers name the two sides; a setting absent from one side's listing prints "(not shown)" there,
// and stored differences follow under [file] with their raw values.
void PrintDiff(const TConfigurationDiff& diff, const std::string& before, const std::string& after) {
  std::printf("--- %s\n+++ %s\n", before.c_str(), after.c_str());
  for (const TSettingDifference& d : diff.settings) {
    std::printf("[%s] %s\n", Text(d.page).c_str(), LabelLine(d.label).c_str());
    std::printf("  - %s\n", d.inBefore ? Text(d.before).c_str() : "(not shown)");
    std::printf("  + %s\n", d.inAfter ? Text(d.after).c_str() : "(not shown)");
  }
  for (const TStoredDifference& d : diff.stored) {
    std::printf("[file] %s\n", d.key.c_str());
    std::printf("  - %s\n  + %s\n", d.before.c_str(), d.after.c_str());
  }
}

// Carries what PrintDiff prints, with a side that lacks the setting as JSON null, plus the overall
// "equal" flag.
json DiffJson(const TConfigurationDiff& diff) {
  json settings = json::array();
  for (const TSettingDifference& d : diff.settings)
    settings.push_back({{"page", Text(d.page)},
                        {"label", Text(d.label)},
                        {"before", d.inBefore ? json(Text(d.before)) : json(nullptr)},
                        {"after", d.inAfter ? json(Text(d.after)) : json(nullptr)}});
  json stored = json::array();
  for (const TStoredDifference& d : diff.stored) stored.push_back({{"key", d.key}, {"before", d.before}, {"after", d.after}});
  return {{"equal", diff.Equal()}, {"settings", settings}, {"stored", stored}};
}

// How far a failed write got, in words.
const char* WriteStageText(TDeviceCommands::TWriteStage stage) {
  switch (stage) {
    case TDeviceCommands::TWriteStage::NOTHING_SENT: return "Nothing was written to the device.";
    case TDeviceCommands::TWriteStage::NOT_CONFIRMED:
      return "The configuration was sent but the device did not confirm it: it may hold the old or the new "
             "configuration. Read it back or write again.";
    case TDeviceCommands::TWriteStage::WRITTEN_NO_RESTART:
      return "The device confirmed the new configuration, but its application did not restart: switch the device "
             "off and on.";
  }
  // Reached only for a stage value outside the enumerators; the caller then prints an empty line.
  return "";
}

}  // namespace

// NONE, HELP and PROGRAM_VERSION fall to the default and give USAGE here.
int TCliCommands::Run() {
  switch (options.command) {
    case TCliCommand::PORTS: return Ports();
    case TCliCommand::READ: return Read();
    case TCliCommand::WRITE: return Write();
    case TCliCommand::VERSION: return Version();
    case TCliCommand::UPGRADE: return Upgrade();
    case TCliCommand::SHOW: return Show();
    case TCliCommand::DIFF: return Diff();
    case TCliCommand::DEFAULT: return Default();
    default: return USAGE;
  }
}

// Lists every port from 1 to PORT_COUNT, assigned or not; JSON entries are gathered into one array
// and printed after the loop.
int TCliCommands::Ports() {
  const TSerialDeviceLister lister;
  json ports = json::array();
  for (int n = 1; n <= PORT_COUNT; ++n) {
    const TPortAssignment assignment(n);
    const TPortEntry entry = assignment.Read();
    const wxString described = assignment.Describe(lister);
    const wxString opens = PortMap::PathToOpen(PortMap::PortName(n));
    if (options.json) {
      ports.push_back({{"port", Text(assignment.GetLabel())},
                       {"assigned", entry.kind != TPortEntryKind::NONE},
                       {"leads_to", Text(described.AfterFirst(L'\u2192').Trim(false))},
                       {"opens", Text(opens)}});
    } else {
      std::string line = Text(described);
      // In text output only unassigned ports show the path they open.
      if (entry.kind == TPortEntryKind::NONE) line += " (opens " + Text(opens) + ")";
      std::printf("%s\n", line.c_str());
    }
  }
  if (options.json) std::printf("%s\n", ports.dump(2).c_str());
  return DONE;
}

int TCliCommands::Read() {
  wxString port;
  // Parse guarantees one operand and a --kind for read, so configuration and protocol are never
  // null here.
  if (!NeedPort(options.operands[0].name, port)) return USAGE;
  const uint8_t kind = KindOfOption(options.kind);
  std::unique_ptr<TConfiguration> configuration = NewConfiguration(kind);
  std::unique_ptr<TProtocol> protocol = NewProtocol(kind);
  // Only a Zel read prints the rig notice before the exchange.
  if (kind == PT_ZEL) RigNoticeOnce();
  const TDeviceCommands::TOutcome outcome = TDeviceCommands::ReadConfiguration(*protocol, port, *configuration);
  if (!outcome.Done()) return Failure(outcome);
  return SaveConfiguration(*configuration, options.output);
}

int TCliCommands::Write() {
  const std::string& file = options.operands[0].name;
  wxString port;
  if (!NeedPort(options.operands[1].name, port)) return USAGE;
  // Strict, so a file lacking any setting of its kind is refused before anything is sent.
  std::unique_ptr<TConfiguration> configuration = LoadConfiguration(file, options.kind, true);
  if (!configuration) return REFUSED;
  // The loaded object's dynamic type settles the kind that LoadConfiguration took from --kind or
  // the name.
  const uint8_t kind = dynamic_cast<TConfiguration_Zel*>(configuration.get()) ? PT_ZEL : PT_QDR;
  if (!Confirmed(options.yes, "Write " + file + " to the " + KindName(kind) + " on " + options.operands[1].name + "?"))
    return REFUSED;
  std::unique_ptr<TProtocol> protocol = NewProtocol(kind);
  if (kind == PT_ZEL) RigNoticeOnce();
  const TDeviceCommands::TOutcome outcome = TDeviceCommands::WriteConfiguration(*protocol, port, *configuration);
  if (!outcome.Done()) {
    const int status = Failure(outcome);
    // Adds how far the write got, judged from the stage the failed outcome implies.
    std::fprintf(stderr, "%s\n", WriteStageText(TDeviceCommands::StageOfFailedWrite(outcome)));
    return status;
  }
  std::fprintf(stderr, "%s\n", TDeviceCommands::WRITTEN_TEXT);
  // Read back what the device holds now and compare.
  std::unique_ptr<TConfiguration> readBack = NewConfiguration(kind);
  // The same protocol object that wrote the configuration reads it back.
  const TDeviceCommands::TOutcome check = TDeviceCommands::ReadConfiguration(*protocol, port, *readBack);
  if (!check.Done()) {
    PrintError("the configuration was written, but reading it back failed:");
    return Failure(check);
  }
  const TConfigurationDiff diff = CompareConfigurations(*configuration, *readBack);
  if (diff.Equal()) {
    std::fprintf(stderr, "Read back: the device holds the configuration of %s.\n", file.c_str());
    return DONE;
  }
  // The write succeeded but the device holds other settings, so the differences are printed and
  // the exit status is REFUSED.
  PrintError("read back: the device holds a configuration that differs from " + file + ":");
  PrintDiff(diff, file, options.operands[1].name);
  return REFUSED;
}

int TCliCommands::Version() {
  wxString port;
  if (!NeedPort(options.operands[0].name, port)) return USAGE;
  // Any device of the family answers; it may be a band decoder.
  RigNoticeOnce();
  // Without --kind this is the Qdr protocol (see NewProtocol).
  std::unique_ptr<TProtocol> protocol = NewProtocol(KindOfOption(options.kind));
  TVersion version;
  const TDeviceCommands::TOutcome outcome = TDeviceCommands::ReadVersion(*protocol, port, version);
  if (!outcome.Done()) return Failure(outcome);
  if (!options.json) {
    std::printf("%s\n", Text(VersionMessage(version)).c_str());
    return DONE;
  }
  // firmware_loaded is false only when XAF_values_valid holds and bsb is nonzero; the "firmware"
  // object is then left out.
  const bool loaded = !(version.XAF_values_valid && version.bsb != 0);
  // Each minor byte's top bit is the beta flag: 0x83 gives minor 3 and beta true.
  json answer = {{"message", Text(VersionMessage(version))},
                 {"product_type", version.product_type},
                 {"device", KindName(version.product_type)},
                 {"hardware_version", version.hardware_version},
                 {"mechanical_version", version.mechanical_version},
                 {"serial_number", version.serial_number},
                 {"bootloader", {{"major", version.cbl_ver_major}, {"minor", version.cbl_ver_minor & 0x7F},
                                 {"beta", (version.cbl_ver_minor & 0x80) != 0}}},
                 {"firmware_loaded", loaded}};
  if (loaded)
    answer["firmware"] = {{"product_type", version.appl_product_type},
                          {"major", version.appl_ver_major},
                          {"minor", version.appl_ver_minor & 0x7F},
                          {"beta", (version.appl_ver_minor & 0x80) != 0}};
  std::printf("%s\n", answer.dump(2).c_str());
  return DONE;
}

int TCliCommands::Upgrade() {
  const std::string& firmware = options.operands[0].name;
  wxString port;
  if (!NeedPort(options.operands[1].name, port)) return USAGE;
  const wxString path = wxString::FromUTF8(firmware);
  // The file's existence is checked before the question, so a mistyped path never prompts.
  if (!wxFileName::FileExists(path)) {
    PrintError(firmware + ": no such firmware file; nothing was sent to the device");
    return REFUSED;
  }
  if (!Confirmed(options.yes, "Load the firmware " + firmware + " into the device on " + options.operands[1].name + "?"))
    return REFUSED;
  RigNoticeOnce();
  std::unique_ptr<TProtocol> protocol = NewProtocol(KindOfOption(options.kind));
  // The file is checked against the device's version record before the
  // device is asked to start its bootloader: a firmware for another product
  // or older hardware never touches it.
  TVersion device;
  const TDeviceCommands::TOutcome asked = TDeviceCommands::ReadVersion(*protocol, port, device);
  if (!asked.Done()) return Failure(asked);
  // An empty string means the file fits the device; otherwise it is the reason printed.
  const wxString unfit = TProtocol::CheckFirmwareFile(path, device);
  if (!unfit.empty()) {
    PrintError(unfit);
    std::fprintf(stderr, "Nothing was sent to the device but the version query.\n");
    return REFUSED;
  }
  // A bar is drawn only when standard error is a terminal; otherwise progress prints as lines.
  TProgressPrinter printer(stderr, TCliTerminal::ErrorIsTerminal());
  int written = 0, blocks = 0;
  wxString message;
  // Catches SIGINT and SIGTERM for as long as the upgrade runs; once one arrives, the callback
  // below returns false.
  TCliTerminal::TInterruptCatcher catcher;
  const TDeviceCommands::TOutcome outcome = TDeviceCommands::UpgradeFirmware(
      *protocol, port, path, [&](int done, int total, const TVersion* device, const TNewVersion* firmwareVersion) {
        if (total == 0) return true;  // the end of the display
        // written and blocks keep the last counts reported, for the message after a failure.
        written = done;
        blocks = total;
        // The message changes only when both version records come with the call; until then the
        // empty message is shown.
        if (device && firmwareVersion) message = TDeviceCommands::LoadingFirmwareMessage(*firmwareVersion);
        printer.Show(TDeviceCommands::ProgressPercent(done, total), Text(message));
        return !TCliTerminal::TInterruptCatcher::Interrupted();
      });
  printer.Finish();
  if (outcome.Done()) {
    std::fprintf(stderr, "%s\n", TDeviceCommands::UPGRADED_TEXT);
    return DONE;
  }
  const int status = Failure(outcome);
  // Zero blocks written means the old firmware stays; otherwise the counts, such as "12 of 80",
  // are printed with the advice to run again.
  if (written == 0)
    std::fprintf(stderr, "No firmware block was written: the device keeps the firmware it had.\n");
  else
    std::fprintf(stderr,
                 "%d of %d firmware blocks were written: the device's firmware is incomplete and it stays in its "
                 "bootloader. Run the upgrade again.\n",
                 written, blocks);
  return status;
}

int TCliCommands::Show() {
  // Not strict, so missing settings are warned about and shown at their defaults.
  std::unique_ptr<TConfiguration> configuration = LoadConfiguration(options.operands[0].name, options.kind, false);
  if (!configuration) return REFUSED;
  const TSettingRows rows = TSettingsListing::Rows(*configuration);
  const wxString summary = TSettingsListing::Summary(*configuration);
  const std::vector<TPageNote> notes = TSettingsListing::Notes(*configuration);
  if (options.json) {
    json settings = json::array();
    for (const TSettingRow& row : rows) settings.push_back(RowJson(row));
    json pageNotes = json::array();
    for (const TPageNote& note : notes) pageNotes.push_back({{"page", Text(note.page)}, {"text", Text(note.text)}});
    const bool zel = dynamic_cast<TConfiguration_Zel*>(configuration.get()) != nullptr;
    std::printf("%s\n", json{{"kind", KindName(zel ? PT_ZEL : PT_QDR)},
                             {"summary", Text(summary)},
                             {"settings", settings},
                             {"notes", pageNotes}}
                            .dump(2)
                            .c_str());
    return DONE;
  }
  std::printf("%s\n", Text(summary).c_str());
  PrintRows(rows);
  for (const TPageNote& note : notes) std::printf("\n[%s] %s\n", Text(note.page).c_str(), Text(note.text).c_str());
  return DONE;
}

int TCliCommands::Diff() {
  std::unique_ptr<TConfiguration> sides[2];
  // Files first, so that a bad file is refused before any port is opened.
  for (int side = 0; side < 2; ++side) {
    const TCliSource& source = options.operands[static_cast<size_t>(side)];
    // Port sides are left for the second loop, after every file is loaded.
    if (source.isPort) continue;
    sides[side] = LoadConfiguration(source.name, options.kind, false);
    if (!sides[side]) return REFUSED;
  }
  uint8_t kind = KindOfOption(options.kind);
  // A loaded file overrides --kind; only when both sides are ports does the kind rest on --kind
  // alone.
  for (const auto& side : sides)
    if (side) kind = dynamic_cast<TConfiguration_Zel*>(side.get()) ? PT_ZEL : PT_QDR;
  // typeid compares the most-derived classes, so two files of different kinds are refused.
  if (sides[0] && sides[1] && typeid(*sides[0]) != typeid(*sides[1])) {
    PrintError("the two files hold configurations of different kinds");
    return REFUSED;
  }
  // Reached only when both sides are ports and no --kind was given.
  if (kind == PT_UNDEFINED) {
    PrintError("diff of two ports needs --kind zeltrix|quadrix");
    return USAGE;
  }
  for (int side = 0; side < 2; ++side) {
    const TCliSource& source = options.operands[static_cast<size_t>(side)];
    if (!source.isPort) continue;
    wxString port;
    if (!NeedPort(source.name, port)) return USAGE;
    sides[side] = NewConfiguration(kind);
    std::unique_ptr<TProtocol> protocol = NewProtocol(kind);
    if (kind == PT_ZEL) RigNoticeOnce();
    const TDeviceCommands::TOutcome outcome = TDeviceCommands::ReadConfiguration(*protocol, port, *sides[side]);
    // Port sides are read in order; a failure on the second side discards the first side's read.
    if (!outcome.Done()) return Failure(outcome);
  }
  const TConfigurationDiff diff = CompareConfigurations(*sides[0], *sides[1]);
  if (options.json)
    std::printf("%s\n", DiffJson(diff).dump(2).c_str());
  else if (!diff.Equal())
    PrintDiff(diff, options.operands[0].name, options.operands[1].name);
  // Equal gives DONE and different gives REFUSED, in JSON output too.
  return diff.Equal() ? DONE : REFUSED;
}

int TCliCommands::Default() {
  // Parse requires --kind for default, so NewConfiguration returns an object here.
  std::unique_ptr<TConfiguration> configuration = NewConfiguration(KindOfOption(options.kind));
  configuration->ResetToDefault();
  return SaveConfiguration(*configuration, options.output);
}
