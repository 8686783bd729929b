/*
 * Writes and reads the game record text, one game a line of space-separated fields. FormatGame
 * writes a line, and ParseGame reads one back, or ParseGameVersion1 for files with the oldest
 * header. ParseRecord picks the line reader from the header and refuses the whole text at the
 * first line that does not parse or fails Possible, the check that the counts could come from a
 * real board. Recordable formats a game and parses it back, so a game reaches the file only if it
 * survives that round trip. Summarize folds the games into tallies by level, by network and by
 * rules, plus shot figures.
 */
#include "Store/Record.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "Common/PlayerName.h"

namespace kravelon {

namespace {

// Ten ships, 20 cells, whatever the rules; nobody fires at a cell twice.
constexpr int FleetCells = 20, BoardCells = 100;

// Marks a network opponent; a computer opponent is written as its level's value alone.
constexpr std::string_view PlayerPrefix = "player:";

// Indexed by TOutcome: ParseGame and FormatGame cast between position and enum, so this order must
// match Won, Lost, Left, Void, Quit, and version 2 reads only a prefix, so a new word can only go
// at the end.
constexpr std::string_view OutcomeWords[] = {"won", "lost", "left", "void", "quit"};
// The outcomes version 2 knew: every one but quit.
constexpr std::size_t OutcomesVersion2 = 4;

// At most three characters, and from_chars must use them all, so no overflow is possible and a
// value tops out at 999; "45" gives 45, while "45x" fails because end stops short of the field's
// end.
bool ReadNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 3) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Checks only the shape, digits where 'd' stands and the exact separators elsewhere; field values
// are not range-checked, so "2025-13-99T99:99:99Z" passes.
bool PlausibleDate(std::string_view date) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
  if (date.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = date[i] >= '0' && date[i] <= '9';
    if (shape[i] == 'd' ? !digit : date[i] != shape[i]) return false;
  }
  return true;
}

// Splits at each single space and keeps empty fields: "a  b" gives "a", "", "b", and an empty line
// gives one empty field, because the loop runs while start <= size. Such fields then fail the
// field count or ReadNumber.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// The switches that are on, in a fixed order, joined by commas, or "none"; salvo with extra shot
// gives "salvo,extra-shot".
std::string RulesWord(const TRules& rules) {
  std::string word;
  const std::pair<bool, const char*> switches[] = {
      {rules.Touching, "touching"}, {rules.Salvo, "salvo"}, {rules.ExtraShot, "extra-shot"}};
  for (const auto& [on, name] : switches) {
    if (!on) continue;
    if (!word.empty()) word += ',';
    word += name;
  }
  return word.empty() ? "none" : word;
}

// One spelling a set of rules: the switches in their order, each once.
std::optional<TRules> ReadRules(std::string_view word) {
  // Tries all eight combinations and compares spellings, so only the canonical form is accepted:
  // "extra-shot,salvo" or "salvo,salvo" matches none and is refused.
  for (const bool touching : {false, true})
    for (const bool salvo : {false, true})
      for (const bool extraShot : {false, true}) {
        const TRules rules{touching, salvo, extraShot};
        if (RulesWord(rules) == word) return rules;
      }
  return std::nullopt;
}

// A "player:" word must carry a name IsPlayerName accepts; any other word must equal some level's
// value. A computer game leaves Player empty, which is what AgainstComputer tests.
bool ReadOpponent(std::string_view word, TGameResult& game) {
  if (word.starts_with(PlayerPrefix)) {
    word.remove_prefix(PlayerPrefix.size());
    if (!IsPlayerName(word)) return false;
    game.Player = word;
    return true;
  }
  for (const TLevel level : AllLevels) {
    if (LevelValue(level) != word) continue;
    game.Level = level;
    return true;
  }
  return false;
}

// Whether a real board, under the game's rules, could have given these counts.
bool Possible(const TGameResult& game) {
  // Each side fires at most 100 cells and hits no more cells than it fired and no more than the 20
  // fleet cells.
  const auto side = [](int shots, int hits) {
    return shots <= BoardCells && hits <= shots && hits <= FleetCells;
  };
  if (!side(game.UserShots, game.UserHits) || !side(game.ComputerShots, game.ComputerHits))
    return false;
  // A fleet is sunk exactly when all 20 of its cells are hit; Won needs the user at 20 and the
  // opponent below it, Lost the reverse.
  const bool userSank = game.UserHits == FleetCells, opponentSank = game.ComputerHits == FleetCells;
  switch (game.Outcome()) {
    case TOutcome::Won:
      if (!userSank || opponentSank) return false;
      break;
    case TOutcome::Lost:
      if (userSank || !opponentSank) return false;
      break;
    case TOutcome::Left:
    case TOutcome::Void:
    case TOutcome::Quit:
      // Either may have sunk the other's fleet before the end went wrong, never both.
      if (userSank && opponentSank) return false;
      break;
  }
  // One shot a turn, turn about: neither side is ever two shots ahead. A salvo, or a hit that
  // fires again, lets the counts part.
  if (!game.Rules.Salvo && !game.Rules.ExtraShot &&
      std::abs(game.UserShots - game.ComputerShots) > 1)
    return false;
  return true;
}

// Reads four fields from `first` on: user shots, user hits, opponent shots, opponent hits. Callers
// have already checked the field count, so the indexes are in range. Stops at the first failure.
bool ReadCounts(const std::vector<std::string_view>& fields, std::size_t first, TGameResult& game) {
  return ReadNumber(fields[first], game.UserShots) &&
         ReadNumber(fields[first + 1], game.UserHits) &&
         ReadNumber(fields[first + 2], game.ComputerShots) &&
         ReadNumber(fields[first + 3], game.ComputerHits);
}

// date user|computer user-shots user-hits computer-shots computer-hits
std::optional<TGameResult> ParseGameVersion1(std::string_view line) {
  // Six fields with no opponent or rules, so TGameResult's defaults stand: captain, default rules,
  // played out.
  const auto fields = Fields(line);
  if (fields.size() != 6 || !PlausibleDate(fields[0])) return std::nullopt;
  TGameResult game;
  game.Date = fields[0];
  if (fields[1] == "user") {
    game.UserWon = true;
  } else if (fields[1] != "computer") {
    return std::nullopt;
  }
  if (!ReadCounts(fields, 2, game) || !Possible(game)) return std::nullopt;
  return game;
}

// `outcomes` limits how many OutcomeWords are accepted: 4 for version 2, so "quit" is refused
// there, and all five for version 3.
std::optional<TGameResult> ParseGame(std::string_view line, std::size_t outcomes) {
  const auto fields = Fields(line);
  if (fields.size() != 8 || !PlausibleDate(fields[0])) return std::nullopt;
  TGameResult game;
  game.Date = fields[0];
  if (!ReadOpponent(fields[1], game)) return std::nullopt;
  const auto rules = ReadRules(fields[2]);
  if (!rules) return std::nullopt;
  game.Rules = *rules;
  const auto known = std::begin(OutcomeWords) + outcomes;
  const auto outcome = std::find(std::begin(OutcomeWords), known, fields[3]);
  if (outcome == known) return std::nullopt;
  // The word's position in OutcomeWords is its TOutcome value.
  switch (static_cast<TOutcome>(outcome - std::begin(OutcomeWords))) {
    case TOutcome::Won:
      game.UserWon = true;
      break;
    case TOutcome::Lost:
      break;
    case TOutcome::Left:
      game.Ending = TEnding::Left;
      break;
    case TOutcome::Void:
      game.Ending = TEnding::Void;
      break;
    case TOutcome::Quit:
      game.Ending = TEnding::Quit;
      break;
  }
  if (!ReadCounts(fields, 4, game) || !Possible(game)) return std::nullopt;
  return game;
}

// Writes the fields in the order ParseGame reads them, ending in a newline.
std::string FormatGame(const TGameResult& game) {
  std::string line = game.Date + ' ';
  line += game.AgainstComputer() ? std::string(LevelValue(game.Level))
                                 : std::string(PlayerPrefix) + game.Player;
  line += ' ' + RulesWord(game.Rules) + ' ';
  line += OutcomeWords[static_cast<int>(game.Outcome())];
  for (const int count : {game.UserShots, game.UserHits, game.ComputerShots, game.ComputerHits})
    line += ' ' + std::to_string(count);
  return line + '\n';
}

}  // namespace

// Ending decides, except for a game played out, where UserWon picks Won or Lost; UserWon is
// ignored after left, void or quit.
TOutcome TGameResult::Outcome() const {
  switch (Ending) {
    case TEnding::Left:
      return TOutcome::Left;
    case TEnding::Void:
      return TOutcome::Void;
    case TEnding::Quit:
      return TOutcome::Quit;
    case TEnding::PlayedOut:
      break;
  }
  return UserWon ? TOutcome::Won : TOutcome::Lost;
}

// Opponents are compared in their written form, so Level matters only when Player is empty, and
// UserWon only through Outcome.
bool TGameResult::operator==(const TGameResult& other) const {
  const auto opponent = [](const TGameResult& g) {
    return g.AgainstComputer() ? std::string(LevelValue(g.Level))
                               : std::string(PlayerPrefix) + g.Player;
  };
  return Date == other.Date && Outcome() == other.Outcome() && opponent(*this) == opponent(other) &&
         Rules == other.Rules && UserShots == other.UserShots && UserHits == other.UserHits &&
         ComputerShots == other.ComputerShots && ComputerHits == other.ComputerHits;
}

// The current UTC time in the exact shape PlausibleDate checks; 32 bytes hold its 20 characters
// and the terminator.
std::string RecordDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Always writes the version 3 header, followed by a comment line, which ParseRecord skips as it
// skips every '#' line.
std::string FormatRecord(const std::vector<TGameResult>& games) {
  std::string text(RecordHeader);
  text += "\n# date opponent rules outcome user-shots user-hits opponent-shots opponent-hits\n";
  for (const TGameResult& game : games) text += FormatGame(game);
  return text;
}

// lineNumber is 1 for the header and grows before each later line, so `badLine` names the line
// that failed, or 1 when the header did.
std::optional<std::vector<TGameResult>> ParseRecord(std::string_view text, std::size_t* badLine) {
  std::size_t lineNumber = 1;
  const auto refuse = [&]() -> std::optional<std::vector<TGameResult>> {
    if (badLine) *badLine = lineNumber;
    return std::nullopt;
  };
  // A version 1 or 2 header picks that version's reader; anything else must start with the current
  // header. The character after the header must also be the newline, so "kravelon record 30" is
  // refused. Index header.size() is in range because the text ends in '\n' and the header does
  // not.
  const bool version1 = text.starts_with(RecordHeaderVersion1);
  const bool version2 = text.starts_with(RecordHeaderVersion2);
  const std::string_view header =
      version1 ? RecordHeaderVersion1 : version2 ? RecordHeaderVersion2 : RecordHeader;
  // Every line ends in a newline: a file cut short ends without one.
  if (!text.starts_with(header) || !text.ends_with('\n') || text[header.size()] != '\n')
    return refuse();
  std::vector<TGameResult> games;
  // Since the text ends in '\n', find never returns npos here. A blank line does not start with
  // '#', so it fails to parse and refuses the record.
  for (std::size_t start = header.size() + 1; start < text.size();) {
    ++lineNumber;
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    // Comment lines are skipped in every version but still counted for `badLine`.
    if (!line.starts_with('#')) {
      const auto game = version1 ? ParseGameVersion1(line)
                                 : ParseGame(line, version2 ? OutcomesVersion2
                                                            : std::size(OutcomeWords));
      if (!game) return refuse();
      games.push_back(*game);
    }
    start = end + 1;
  }
  return games;
}

// Parses with all five outcomes, as the file will be read. This fails for a count above 999, a
// name with a space or one IsPlayerName rejects, impossible counts, or a badly shaped date.
bool Recordable(const TGameResult& game) {
  const std::string line = FormatGame(game);
  const auto back =
      ParseGame(std::string_view(line).substr(0, line.size() - 1), std::size(OutcomeWords));
  return back && *back == game;
}

// Levels and RuleSets hold only entries that were played, so each must be empty or a single
// captain or default entry, with no network game.
bool TRecordSummary::OnlyTheGameItAlwaysWas() const {
  const bool captainOnly =
      Levels.empty() || (Levels.size() == 1 && Levels[0].first == lvCaptain);
  const bool defaultRulesOnly =
      RuleSets.empty() || (RuleSets.size() == 1 && RuleSets[0].first == TRules{});
  return captainOnly && defaultRulesOnly && Network.Played == 0;
}

TRecordSummary Summarize(const std::vector<TGameResult>& games) {
  TRecordSummary summary;
  long shotsWon = 0, computerShots = 0, computerHits = 0;
  // Indexed by level minus one, in AllLevels order.
  TTally levels[std::size(AllLevels)];
  // Every set of rules by its three switches as bits: touching 4, salvo 2, extra shot 1.
  TTally ruleSets[8];
  // Touching with salvo gives 4 + 2 = 6.
  const auto ruleIndex = [](const TRules& r) { return r.Touching * 4 + r.Salvo * 2 + r.ExtraShot; };
  for (const TGameResult& game : games) {
    const TOutcome outcome = game.Outcome();
    const auto count = [outcome](TTally& tally) {
      ++tally.Played;
      tally.Won += outcome == TOutcome::Won;
      tally.Lost += outcome == TOutcome::Lost;
    };
    ++summary.Played;
    summary.Won += outcome == TOutcome::Won;
    summary.Lost += outcome == TOutcome::Lost;
    // A network game counts toward Network, never toward a level.
    count(game.AgainstComputer() ? levels[game.Level - 1] : summary.Network);
    count(ruleSets[ruleIndex(game.Rules)]);
    if (game.AgainstComputer()) {
      computerShots += game.ComputerShots;
      computerHits += game.ComputerHits;
    }
    // Only won games feed the shot figures; a FewestShotsWon of 0 means no win has been seen yet.
    if (outcome != TOutcome::Won) continue;
    shotsWon += game.UserShots;
    if (summary.FewestShotsWon == 0 || game.UserShots < summary.FewestShotsWon)
      summary.FewestShotsWon = game.UserShots;
  }
  if (summary.Won > 0)
    summary.AverageShotsWon = static_cast<int>((2 * shotsWon + summary.Won) / (2 * summary.Won));
  if (computerShots > 0)
    summary.ComputerHitPercent = static_cast<int>(100 * computerHits / computerShots);
  for (const TLevel level : AllLevels)
    if (const TTally& tally = levels[level - 1]; tally.Played > 0)
      summary.Levels.emplace_back(level, tally);
  const int defaultIndex = ruleIndex(TRules{});
  // The pass with i = -1 puts the default set first; later passes skip the default index, so each
  // set appears once, the rest in bit order.
  for (int i = -1; i < 8; ++i) {
    const int index = i < 0 ? defaultIndex : i;
    if (ruleSets[index].Played == 0 || (i >= 0 && index == defaultIndex)) continue;
    summary.RuleSets.emplace_back(TRules{(index & 4) != 0, (index & 2) != 0, (index & 1) != 0},
                                  ruleSets[index]);
  }
  return summary;
}

}  // namespace kravelon
