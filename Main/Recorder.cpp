/*
 * Builds a finished game's record entry from the engine's shots and hits, and adds it to the
 * player's record file, or to this run's record when there is no file; the lines each write
 * returns go to the note callback.
 */
#include "Main/Recorder.h"

#include <utility>

namespace kravelon {

TRecorder::TRecorder(TRecordFile* file, std::function<void(const std::vector<std::string>&)> note)
    : File(file), Note(std::move(note)) {}

TGameResult TRecorder::Played(const TGameEngine& engine, bool userWon) const {
  TGameResult game;
  game.Date = RecordDate();
  game.UserWon = userWon;
  game.UserShots = engine.Shots(sdUser);
  game.UserHits = engine.Hits(sdUser);
  game.ComputerShots = engine.Shots(sdOpponent);
  game.ComputerHits = engine.Hits(sdOpponent);
  game.Rules = engine.Rules();
  return game;
}

void TRecorder::KeepComputerGame(const TGameEngine& engine, TSide winner) {
  TGameResult game = Played(engine, winner == sdUser);
  // Only a game against the computer carries the engine's level.
  game.Level = engine.Level();
  Keep(game);
}

void TRecorder::Keep(const TGameResult& game) {
  Note(File ? File->Add(game) : RunRecord.Add(game));
}

void TRecorder::Flush() {
  if (File) Note(File->Flush());
}

}  // namespace kravelon
