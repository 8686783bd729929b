/*
 * Turns protocol lines into TMessage values and back. ParseMessage rejects a line that is too
 * long, not UTF-8 or holds control characters, splits it at single spaces, picks the message kind
 * by the first word, and then checks that kind's field count and each field's form. On any failure
 * it returns nullopt and, when `error` is given, a short reason. FormatMessage writes each kind's
 * line without the newline. The builders fill only the fields their kind uses.
 */
#include "Net/Protocol.h"

#include <array>
#include <utility>

#include "Net/FleetText.h"
#include "Common/PlayerName.h"

namespace kravelon {

namespace {

// The order must match TByeReason's enumerators: ByeWord indexes this array by the reason's value,
// and BYE parsing casts the matching index back to a reason.
constexpr std::array<std::string_view, 8> ByeWords{"quit",    "restart", "version", "protocol",
                                                   "timeout", "busy",    "cheat",   "refused"};

// The line's fields: split at single spaces. Any empty field (a leading, trailing or doubled
// space, or an empty line) leaves the list empty.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  // Each field is a view into `line`. For example "SHOT a1" gives "SHOT" and "a1", while "SHOT
  // a1" meets an empty field between the two spaces and returns an empty list.
  for (std::size_t at = 0;;) {
    const std::size_t space = line.find(' ', at);
    const std::string_view field =
        line.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    if (field.empty()) return {};
    fields.push_back(field);
    if (space == std::string_view::npos) return fields;
    at = space + 1;
  }
}

// The length must match exactly and only 0-9 and a-f are allowed, so uppercase hex fails; FLEET
// asks for 64 digits and REVEAL's salt for 32.
bool IsLowerHex(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// "1" … "999999999": no sign, no leading zero.
std::optional<int> ParseVersion(std::string_view text) {
  // At most nine digits, so the value stays below 1000000000 and fits a 32-bit int; "0" and "01"
  // both fail on the leading zero.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "<key>=yes" or "<key>=no".
std::optional<bool> ParseSwitch(std::string_view field, std::string_view key) {
  // With key "touching": "touching=yes" passes because it is longer than the key, starts with it
  // and has '=' at index 8. "touching" alone fails the length test and "touchingx=yes" fails the
  // '=' test.
  if (field.size() <= key.size() || field.substr(0, key.size()) != key ||
      field[key.size()] != '=') {
    return std::nullopt;
  }
  const std::string_view value = field.substr(key.size() + 1);
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

// Always returns nullopt, so a parse step can return its result directly.
std::optional<TMessage> Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

}  // namespace

// The reason's value must be below ByeWords' eight entries.
std::string_view ByeWord(TByeReason reason) { return ByeWords[static_cast<std::size_t>(reason)]; }

std::string RevealedText(std::string_view salt, const std::vector<TShip>& fleet) {
  return std::string(salt) + ' ' + FleetText(fleet);
}

std::optional<TMessage> ParseMessage(std::string_view line, std::string* error) {
  // The +1 counts the newline the line came with, so MaxLineBytes bounds the line together with
  // its terminator.
  if (line.size() + 1 > MaxLineBytes) return Fail(error, "line too long");
  // Only a name may hold more than printable ASCII; the whole line must be UTF-8 all the same.
  if (!IsUtf8(line)) return Fail(error, "not UTF-8");
  for (const char c : line) {
    // The cast makes bytes from 0x80 up pass here, leaving them to the UTF-8 check; only bytes
    // below 0x20 and DEL fail.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Fail(error, "control character");
  }
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.empty()) return Fail(error, "empty field");
  const std::string_view word = fields[0];
  const std::size_t count = fields.size();
  const auto wrongCount = [&] {
    return Fail(error, std::string(word) + ": wrong number of fields");
  };
  TMessage message;

  if (word == "KRAVELON") {
    message.Kind = TMessageKind::Greeting;
    if (count < 2) return wrongCount();
    const std::optional<int> version = ParseVersion(fields[1]);
    if (!version) return Fail(error, "KRAVELON: bad version");
    message.Version = *version;
    // Another version's greeting may say anything after its number: it is answered all the same.
    if (message.Version != ProtocolVersion) return message;
    if (count != 3) return wrongCount();
    if (!IsPlayerName(fields[2])) return Fail(error, "KRAVELON: bad name");
    message.Name = std::string(fields[2]);
    return message;
  }
  if (word == "RULES") {
    message.Kind = TMessageKind::Rules;
    if (count != 4) return wrongCount();
    const std::optional<bool> touching = ParseSwitch(fields[1], "touching");
    const std::optional<bool> salvo = ParseSwitch(fields[2], "salvo");
    const std::optional<bool> extra = ParseSwitch(fields[3], "extra-shot");
    if (!touching || !salvo || !extra) return Fail(error, "RULES: bad rule");
    message.Rules = TRules{*touching, *salvo, *extra};
    return message;
  }
  if (word == "FLEET") {
    message.Kind = TMessageKind::Fleet;
    if (count != 2) return wrongCount();
    if (!IsLowerHex(fields[1], 64)) return Fail(error, "FLEET: bad commitment");
    message.Commitment = std::string(fields[1]);
    return message;
  }
  if (word == "SHOT" || word == "RESULT") {
    message.Kind = word == "SHOT" ? TMessageKind::Shot : TMessageKind::Result;
    // SHOT carries the word and a cell (2 fields); RESULT adds the result word (3).
    if (count != (message.Kind == TMessageKind::Shot ? 2u : 3u)) return wrongCount();
    const std::optional<TPoint> cell = ParseCell(fields[1]);
    if (!cell) return Fail(error, std::string(word) + ": bad cell");
    message.Cell = *cell;
    if (message.Kind == TMessageKind::Shot) return message;
    const std::optional<TShotResult> result = ResultOfWord(fields[2]);
    if (!result) return Fail(error, "RESULT: bad result");
    message.Result = *result;
    return message;
  }
  if (word == "REVEAL") {
    message.Kind = TMessageKind::Reveal;
    if (count != 12) return wrongCount();
    if (!IsLowerHex(fields[1], 32)) return Fail(error, "REVEAL: bad salt");
    // Because fields are views into `line`, the difference of their data pointers gives the third
    // field's offset, and ParseFleet reads everything from there to the end of the line.
    const std::size_t fleetAt = static_cast<std::size_t>(fields[2].data() - line.data());
    std::optional<std::vector<TShip>> fleet = ParseFleet(line.substr(fleetAt));
    if (!fleet) return Fail(error, "REVEAL: bad fleet");
    message.Salt = std::string(fields[1]);
    message.Fleet = std::move(*fleet);
    return message;
  }
  if (word == "AGAIN" || word == "PING" || word == "PONG") {
    message.Kind = word == "AGAIN"  ? TMessageKind::Again
                   : word == "PING" ? TMessageKind::Ping
                                    : TMessageKind::Pong;
    if (count != 1) return wrongCount();
    return message;
  }
  if (word == "BYE") {
    message.Kind = TMessageKind::Bye;
    if (count != 2) return wrongCount();
    message.Reason = TByeReason::Quit;
    // A reason word that is not in ByeWords leaves the reason at Quit instead of failing the line.
    for (std::size_t i = 0; i < ByeWords.size(); ++i) {
      if (fields[1] == ByeWords[i]) message.Reason = static_cast<TByeReason>(i);
    }
    return message;
  }
  return Fail(error, "unknown word");
}

std::string FormatMessage(const TMessage& message) {
  const auto yesNo = [](bool on) { return on ? "yes" : "no"; };
  switch (message.Kind) {
    case TMessageKind::Greeting:
      return "KRAVELON " + std::to_string(message.Version) + ' ' + message.Name;
    case TMessageKind::Rules:
      return std::string("RULES touching=") + yesNo(message.Rules.Touching) +
             " salvo=" + yesNo(message.Rules.Salvo) +
             " extra-shot=" + yesNo(message.Rules.ExtraShot);
    case TMessageKind::Fleet:
      return "FLEET " + message.Commitment;
    case TMessageKind::Shot:
      return "SHOT " + CellText(message.Cell);
    case TMessageKind::Result:
      return "RESULT " + CellText(message.Cell) + ' ' + std::string(ResultWord(message.Result));
    case TMessageKind::Reveal:
      return "REVEAL " + RevealedText(message.Salt, message.Fleet);
    case TMessageKind::Again:
      return "AGAIN";
    case TMessageKind::Ping:
      return "PING";
    case TMessageKind::Pong:
      return "PONG";
    case TMessageKind::Bye:
      return "BYE " + std::string(ByeWord(message.Reason));
  }
  // Reached only when Kind holds a value outside the enumerators handled above.
  return "";
}

TMessage GreetingMessage(std::string name) {
  TMessage m = SimpleMessage(TMessageKind::Greeting);
  m.Name = std::move(name);
  return m;
}

// The base for every builder below; fields that a builder does not set keep TMessage's defaults.
TMessage SimpleMessage(TMessageKind kind) {
  TMessage m;
  m.Kind = kind;
  return m;
}

TMessage RulesMessage(const TRules& rules) {
  TMessage m = SimpleMessage(TMessageKind::Rules);
  m.Rules = rules;
  return m;
}

TMessage FleetMessage(std::string commitment) {
  TMessage m = SimpleMessage(TMessageKind::Fleet);
  m.Commitment = std::move(commitment);
  return m;
}

TMessage ShotMessage(TPoint cell) {
  TMessage m = SimpleMessage(TMessageKind::Shot);
  m.Cell = cell;
  return m;
}

TMessage ResultMessage(TPoint cell, TShotResult result) {
  TMessage m = SimpleMessage(TMessageKind::Result);
  m.Cell = cell;
  m.Result = result;
  return m;
}

TMessage RevealMessage(std::string salt, std::vector<TShip> fleet) {
  TMessage m = SimpleMessage(TMessageKind::Reveal);
  m.Salt = std::move(salt);
  // The fleet is stored in SortFleet's order, so the REVEAL line lists it in that order whatever
  // order the caller passed.
  m.Fleet = SortFleet(std::move(fleet));
  return m;
}

TMessage ByeMessage(TByeReason reason) {
  TMessage m = SimpleMessage(TMessageKind::Bye);
  m.Reason = reason;
  return m;
}

}  // namespace kravelon
