/*
 * Turns game events into speech through a TSpeaker that is made on the first start and reconnected
 * after that, and builds the spoken text for a cell, a menu, both fleets and the opponent's ships
 * still afloat. Speaking, Chosen, Missing and Reported together decide when speech is made and
 * when a failure is logged. The speaker's news come back through Post to Heard.
 */
#include "Main/Narrator.h"

#include <array>
#include <map>

#include "Common/Text.h"
#include "GameEngine/Board.h"
#include "GameEngine/FleetView.h"

namespace kravelon {

// With On, speech starts at once. With Auto, the screen reader is asked and its answer may start
// speech later. With Off, nothing starts until Toggle.
TNarrator::TNarrator(TSpeechChoice choice, std::string language,
                     std::function<void(const std::string& line)> log, TPoster post)
    : Language(std::move(language)), Log(std::move(log)), Post(std::move(post)) {
  if (choice == TSpeechChoice::On) Start();
  if (choice != TSpeechChoice::Auto) return;
  // The bus may be slow or absent: the answer comes when it comes, and start-up goes on.
  ScreenReader = std::make_unique<TScreenReaderQuestion>(Post, [this](bool running) {
    // A late answer never overrides a Toggle the player has made (Chosen), and it never starts
    // speech twice.
    if (running && !Chosen && !Speaking) Start();
  });
}

// Speaking is set before the speaker exists, and the speaker is made in this same call, so
// Speaking implies a speaker. Later starts reconnect it and keep the language SetLanguage gave it.
void TNarrator::Start() {
  Speaking = true;
  // Switched on again, the player hears again why there is no speech.
  Reported = false;
  if (Speaker) {
    Speaker->Reconnect();
    return;
  }
  TSpeakerOptions options;
  options.Language = Language;
  Speaker = std::make_unique<TSpeaker>(options, Post, [this](const TSpeechNews& news) { Heard(news); });
}

// Ready clears both flags. The "available again" line is logged only when speech had gone missing
// while it was switched on.
void TNarrator::Heard(const TSpeechNews& news) {
  if (news.State == TSpeechState::Ready) {
    if (Missing && Speaking) Log(Tr("Речь снова доступна."));
    Missing = Reported = false;
    return;
  }
  // Any state other than Ready counts as missing. The reason is logged once, until the next Ready
  // or Start.
  Missing = true;
  // One line for each time speech goes: the later tries a text makes are silent.
  if (Reported) return;
  Reported = true;
  // Failures other than the three named ones all share the default line.
  switch (news.Failure) {
    case TSpeechFailure::NotBuiltIn: Log(Tr("Речь недоступна: игра собрана без речи.")); break;
    case TSpeechFailure::NoAnswer: Log(Tr("Речь недоступна: speech-dispatcher не отвечает.")); break;
    case TSpeechFailure::Lost: Log(Tr("Речь прервалась: speech-dispatcher перестал отвечать.")); break;
    default: Log(Tr("Речь недоступна: speech-dispatcher не запущен или не установлен.")); break;
  }
}

void TNarrator::Toggle() {
  // Set on either branch, so a screen-reader answer that arrives later is ignored.
  Chosen = true;
  if (Speaking) {
    // Said only where it can be: a word of goodbye is no reason to connect again.
    if (Speaker && Speaker->State() != TSpeechState::Unavailable) {
      // Whatever was being said is cut off, so the goodbye is heard now.
      Speaker->Silence();
      Speaker->Say(Tr("Речь выключена"));
    }
    Speaking = false;
    Log(Tr("Речь выключена"));
  } else {
    Start();
    Log(Tr("Речь включена"));
  }
}

void TNarrator::SetLanguage(const std::string& language) {
  Language = language;
  if (Speaker) Speaker->SetLanguage(language);
}

void TNarrator::Line(std::string_view line) {
  // The speaker exists here because Speaking is only ever set by Start, which makes one.
  if (Speaking) Speaker->Say(std::string(SpokenLine(line)));
}

void TNarrator::Message(const std::string& text) {
  if (Speaking) Speaker->Say(text);
}

void TNarrator::Focus(const std::string& text) {
  if (Speaking) Speaker->Announce(text);
}

// Drops a leading run of ASCII letters followed by ": ". For example, "Game: Your turn" gives
// "Your turn", while ": x" and "Game:x" come back unchanged. The result views the caller's text.
std::string_view SpokenLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || (line[i] >= 'a' && line[i] <= 'z'))) ++i;
  if (i > 0 && line.substr(i, 2) == ": ") return line.substr(i + 2);
  return line;
}

// Board 0 is the user's; any other board is read as the opponent's, where only fired cells tell a
// hit or a miss.
std::string CellSpeech(const TGameEngine& engine, int board, TPoint cell) {
  const std::string name = CellName(cell.X, cell.Y);
  const TCell c = engine.ReadCell(cell.X, cell.Y, board);
  if (board == 0) {
    if (!c.Empty) return Fill(Tr("%1, ваш корабль"), {name});
    // During placing with a ship still to place, the cell says whether that ship fits there in the
    // current orientation. TrN picks the plural form for the length.
    const int length = engine.NextShipSize();
    if (engine.State() != gsPlacing || length == 0) return Fill(Tr("%1, пусто"), {name});
    const std::string way = engine.IsHorizontal() ? Tr("по горизонтали") : Tr("по вертикали");
    const auto n = static_cast<unsigned long>(length);
    const char* text = engine.CanPlace(cell.X, cell.Y, length)
                           ? TrN("%1, корабль в %2 клетку %3 встанет",
                                 "%1, корабль в %2 клетки %3 встанет",
                                 "%1, корабль в %2 клеток %3 встанет", n)
                           : TrN("%1, корабль в %2 клетку %3 не встанет",
                                 "%1, корабль в %2 клетки %3 не встанет",
                                 "%1, корабль в %2 клеток %3 не встанет", n);
    return Fill(text, {name, std::to_string(length), way});
  }
  if (!c.Fired) return Fill(Tr("%1, пусто"), {name});
  return Fill(c.Empty ? Tr("%1, промах") : Tr("%1, попадание"), {name});
}

// A highlighted item is spoken alone, with its switch state or its chosen mark. With nothing
// highlighted, the text is empty unless the menu has just opened, when all items are joined with
// "; ".
std::string MenuSpeech(const TPopupMenu& menu, bool opened, int switchTag, int choiceTag) {
  const auto said = [switchTag, choiceTag](const TMenuItem& item) {
    if (item.Tag == switchTag)
      return Fill(item.Checked ? Tr("%1, включён") : Tr("%1, выключен"), {item.Caption});
    if (item.Tag == choiceTag && item.Checked) return Fill(Tr("%1, выбран"), {item.Caption});
    return item.Caption;
  };
  const int index = menu.Highlighted();
  if (index >= 0) return said(*menu.Items[static_cast<std::size_t>(index)]);
  if (!opened) return {};
  std::string all;
  for (const TMenuItem* item : menu.Items) all += (all.empty() ? "" : "; ") + said(*item);
  return Fill(Tr("Меню: %1"), {all});
}

namespace {

// "длиной 4: 1, длиной 3: 2" for the ships counted, longest first; "нет" for none.
std::string ByLength(const TFleetGroups& groups, bool afloat) {
  // Groups keep their given order. A group with a zero count is left out, and with nothing listed
  // the answer is the word for none.
  std::string out;
  for (const TFleetGroup& group : groups) {
    const int count = afloat ? group.Afloat() : group.Sunk;
    if (count == 0) continue;
    if (!out.empty()) out += ", ";
    out += Fill(Tr("длиной %1: %2"), {std::to_string(group.Length), std::to_string(count)});
  }
  return out.empty() ? Tr("нет") : out;
}

int Count(const TFleetGroups& groups, bool afloat) {
  int n = 0;
  for (const TFleetGroup& group : groups) n += afloat ? group.Afloat() : group.Sunk;
  return n;
}

}  // namespace

std::string FleetSpeech(const TGameEngine& engine) {
  // By the rules' fleet, not by what stands on the boards: a remote player's board shows only
  // the ships sunk so far.
  const TFleetGroups yours = FleetGroupsOf(engine, sdUser), theirs = FleetGroupsOf(engine, sdOpponent);
  const char* text =
      !engine.AgainstComputer()
          ? Tr("Ваших кораблей на плаву: %1 из %2 (%3). Потоплено кораблей соперника: %4 из %5 (%6).")
          : Tr("Ваших кораблей на плаву: %1 из %2 (%3). Потоплено кораблей компьютера: %4 из %5 "
               "(%6).");
  // The user's ships afloat and the opponent's ships sunk are each counted against FleetShips.
  return Fill(text, {std::to_string(Count(yours, true)), std::to_string(FleetShips),
                     ByLength(yours, true), std::to_string(Count(theirs, false)),
                     std::to_string(FleetShips), ByLength(theirs, false)});
}

namespace {

// "четырехпалубный А1–Г1", "однопалубный Д7": a ship by its kind and where it stood.
std::string ShipSpeech(const TFleetShip& ship) {
  // Cells must not be empty, since front and back are read. Any length beyond 4 gets the generic
  // wording.
  const std::string first = CellName(ship.Cells.front().X, ship.Cells.front().Y);
  const std::string last = CellName(ship.Cells.back().X, ship.Cells.back().Y);
  switch (ship.Length()) {
    case 1: return Fill(Tr("однопалубный %1"), {first});
    case 2: return Fill(Tr("двухпалубный %1–%2"), {first, last});
    case 3: return Fill(Tr("трехпалубный %1–%2"), {first, last});
    case 4: return Fill(Tr("четырехпалубный %1–%2"), {first, last});
    default: return Fill(Tr("корабль длиной %1, %2–%3"), {std::to_string(ship.Length()), first, last});
  }
}

}  // namespace

std::string RevealSpeech(const TGameEngine& engine) {
  // An opponent fleet that is hidden and not yet revealed yields one fixed sentence instead of a
  // list.
  if (engine.OpponentFleetHidden() && !engine.OpponentFleetRevealed()) return Tr("Соперник не показал свой флот.");
  std::string ships;
  for (const TFleetShip& ship : FleetOf(engine, sdOpponent)) {
    // Only ships not sunk are named, so an empty list means every opponent ship went down.
    if (ship.Sunk()) continue;
    ships += (ships.empty() ? "" : ", ") + ShipSpeech(ship);
  }
  if (ships.empty()) return Tr("Все корабли противника потоплены.");
  return Fill(Tr("Не найдены: %1."), {ships});
}

}  // namespace kravelon
