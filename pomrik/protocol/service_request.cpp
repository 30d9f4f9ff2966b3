/*
 * Checks one control-socket request line in stages: first as bytes (UTF-8, nesting depth, no NUL),
 * then as JSON, then per command in ParseObject, which fills a TServiceRequest field by field. The
 * name tables serve the parsing as well as the reverse lookups and the name lists used in answers
 * and error texts. A failing check writes one reason and stops at once, so the client hears only
 * of the first problem in its request.
 */
#include "service_request.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "Qdr_buttons.h"
#include "json_depth.h"

namespace {

// The order here is the order in which CommandNames lists the commands.
const std::pair<const char*, TServiceCommand> COMMANDS[] = {
    {"ports", TServiceCommand::PORTS},       {"status", TServiceCommand::STATUS},
    {"press", TServiceCommand::PRESS},       {"recall", TServiceCommand::RECALL},
    {"store", TServiceCommand::STORE},       {"watch", TServiceCommand::WATCH},
    {"devices", TServiceCommand::DEVICES},   {"assign", TServiceCommand::ASSIGN},
    {"unassign", TServiceCommand::UNASSIGN}, {"enable", TServiceCommand::ENABLE},
    {"disable", TServiceCommand::DISABLE},
};

const std::pair<const char*, TServiceKind> KINDS[] = {
    {"stack switch", TServiceKind::STACK_SWITCH},
    {"none", TServiceKind::NONE},
};

// "a, b and c" of the names of a table.
template <typename T, size_t N>
std::string Names(const std::pair<const char*, T> (&table)[N]) {
  std::string names;
  for (size_t i = 0; i < N; ++i) {
    // The last pair is joined by " and ", the others by ", ": three names give "a, b and c", and a
    // single name stands alone.
    if (i > 0) names += i + 1 < N ? ", " : " and ";
    names += table[i].first;
  }
  return names;
}

// The value named `name` in a table of names, false when none is.
template <typename T, size_t N>
bool FindByName(const std::pair<const char*, T> (&table)[N], const std::string& name, T& value) {
  for (const auto& [text, entry] : table) {
    if (name == text) {
      value = entry;
      return true;
    }
  }
  return false;
}

// The name of `value` in a table of names.
template <typename T, size_t N>
const char* NameOf(const std::pair<const char*, T> (&table)[N], T value) {
  for (const auto& [text, entry] : table)
    if (entry == value) return text;
  // Empty for a value no entry has.
  return "";
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p++;
    if (c < 0x80) continue;
    int more;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
      // encode a surrogate.
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      // After F0 a second byte below 90 is overlong, and after F4 one above 8F goes past U+10FFFF;
      // leads from F5 up are refused below.
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text is refused.
    if (end - p < more) return false;
    // Only the second byte has the narrowed range; the later ones just need the 10xxxxxx form.
    if (*p < low || *p > high) return false;
    for (int i = 1; i < more; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += more;
  }
  return true;
}

// A whole number within [low, high] in `value`, else false.
bool WholeNumber(const TRequestJson& value, int low, int high, int& out) {
  // Unsigned comes first, so a value above the int64 range is compared as unsigned and refused
  // without a signed conversion.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(high) || static_cast<int64_t>(n) < low) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n < low || n > high) return false;
    out = static_cast<int>(n);
    return true;
  }
  // Floats, strings and all other types are refused, so 1.0 is not a memory number.
  return false;
}

std::string Quoted(const char* field) { return std::string("\"") + field + "\""; }

// The string member `field`; false with the reason when it is missing (and
// `required`) or not a string.
bool StringField(const TRequestJson& object, const char* field, bool required, std::string& out, std::string& error) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (required) error = "missing field " + Quoted(field);
    // A missing optional field succeeds and leaves `out` as it was.
    return !required;
  }
  // An empty string counts as wrong, not as missing.
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    error = "field " + Quoted(field) + " must be a non-empty string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// The boolean member `field`, false when it is missing.
bool FlagField(const TRequestJson& object, const char* field, bool& out, std::string& error) {
  const auto it = object.find(field);
  // A missing field leaves `out` at its earlier value, which is false in a fresh request.
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = "field " + Quoted(field) + " must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ParseObject(const TRequestJson& object, TServiceRequest& request, std::string& error) {
  std::string name;
  if (!StringField(object, "cmd", true, name, error)) return false;
  // The command name must match a table entry exactly, case included.
  if (!FindByName(COMMANDS, name, request.command)) {
    error = "unknown command; the commands are " + TServiceRequest::CommandNames();
    return false;
  }

  switch (request.command) {
    case TServiceCommand::PORTS:
    case TServiceCommand::DEVICES:
      return true;
    case TServiceCommand::ASSIGN:
      // The fields are checked in this order, so a request lacking both port and path is told only
      // of the port.
      return StringField(object, "port", true, request.port, error) &&
             StringField(object, "path", true, request.path, error) && FlagField(object, "force", request.force, error);
    case TServiceCommand::UNASSIGN:
      return StringField(object, "port", true, request.port, error) && FlagField(object, "force", request.force, error);
    case TServiceCommand::ENABLE: {
      if (!StringField(object, "port", true, request.port, error)) return false;
      std::string kind;
      // Kind is optional; when it is missing, the default stack switch stays.
      if (!StringField(object, "kind", false, kind, error)) return false;
      if (!kind.empty() && !FindByName(KINDS, kind, request.kind)) {
        error = "unknown kind; the kinds are " + Names(KINDS);
        return false;
      }
      return true;
    }
    case TServiceCommand::DISABLE:
      return StringField(object, "port", true, request.port, error);
    case TServiceCommand::WATCH:
      // A watch with no port watches every port.
      return StringField(object, "port", false, request.port, error);
    case TServiceCommand::STATUS:
      return StringField(object, "port", true, request.port, error);
    case TServiceCommand::PRESS: {
      if (!StringField(object, "port", true, request.port, error)) return false;
      std::string button;
      if (!StringField(object, "button", true, button, error)) return false;
      const TQdrButton* named = TQdrButtons::ByRequestName(button);
      if (named == nullptr) {
        error = "unknown button; the buttons are " + TQdrButtons::RequestNames(" and ");
        return false;
      }
      // The request keeps the button's bit, not its name.
      request.button = named->bit;
      const auto hold = object.find("hold_ms");
      // Without hold_ms, holdMs stays -1, a tap; a value from 0 to MAX_HOLD_MS holds the button
      // that long.
      if (hold != object.end() &&
          !WholeNumber(*hold, 0, TServiceRequest::MAX_HOLD_MS, request.holdMs)) {
        error = "field \"hold_ms\" must be a whole number of milliseconds from 0 to " +
                std::to_string(TServiceRequest::MAX_HOLD_MS);
        return false;
      }
      return true;
    }
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE: {
      if (!StringField(object, "port", true, request.port, error)) return false;
      const auto memory = object.find("memory");
      if (memory == object.end()) {
        error = "missing field \"memory\"";
        return false;
      }
      // Accepts 1 to MEMORY_COUNT, so 0 and 5 are refused.
      if (!WholeNumber(*memory, 1, TServiceRequest::MEMORY_COUNT, request.memory)) {
        error = "field \"memory\" must be 1, 2, 3 or 4";
        return false;
      }
      return true;
    }
  }
  // Every command returns inside the switch, so no value the enum declares reaches this line.
  return false;
}

}  // namespace

bool TServiceRequest::Parse(const std::string& line, TServiceRequest& request, std::string& error) {
  // Reset first, so that no field of an earlier request survives into this one.
  request = TServiceRequest();
  if (!IsUtf8(line)) {
    error = "request is not valid UTF-8";
    return false;
  }
  // Depth is checked before parsing, so an over-deep line never reaches the recursive parser.
  if (JsonNestingDepth(line, MAX_DEPTH) > MAX_DEPTH) {
    error = "request is nested too deeply";
    return false;
  }
  // The JSON library takes a NUL byte for the end of its input and would
  // ignore what follows; JSON has no place for one.
  if (line.find('\0') != std::string::npos) {
    error = "request is not valid JSON";
    return false;
  }
  // With exceptions off, a malformed line comes back as a discarded value instead of throwing.
  const TRequestJson object = TRequestJson::parse(line, nullptr, false);
  if (object.is_discarded()) {
    error = "request is not valid JSON";
    return false;
  }
  if (!object.is_object()) {
    error = "request is not a JSON object";
    return false;
  }
  const auto id = object.find("id");
  // Taken before the command is checked, so an error answer for a well-formed object still echoes
  // its id.
  if (id != object.end()) {
    request.hasId = true;
    request.id = *id;
  }
  return ParseObject(object, request, error);
}

// Empty for a command missing from COMMANDS.
const char* TServiceRequest::CommandName(TServiceCommand command) { return NameOf(COMMANDS, command); }

bool TServiceRequest::FindCommand(const std::string& name, TServiceCommand& command) {
  return FindByName(COMMANDS, name, command);
}

const char* TServiceRequest::KindName(TServiceKind kind) { return NameOf(KINDS, kind); }

std::string TServiceRequest::CommandNames() { return Names(COMMANDS); }

const char* TServiceRequest::ButtonName(uint8_t button) {
  const TQdrButton* row = TQdrButtons::ByBit(button);
  return row ? row->requestName : "";
}
