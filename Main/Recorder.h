#pragma once
// Keeps the record of finished games: the game just played as the record writes it, and where it
// goes (the player's record file, or this run's games alone when there is none).
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/GameEngine.h"
#include "Store/RecordFile.h"

namespace kravelon {

class TRecorder {
 public:
  // `note` takes the console lines that writing the record gives (a disk that refused, …).
  TRecorder(TRecordFile* file, std::function<void(const std::vector<std::string>&)> note);

  // The record of finished games the statistics box sums up.
  const TRecordFile& Record() const { return File ? *File : RunRecord; }
  // The game just played as the record keeps it: the date, who won and each side's tally; the
  // caller names the opponent and the ending.
  TGameResult Played(const TGameEngine& engine, bool userWon) const;
  // A game against the computer, played to its end: only such a game counts, a restart or a quit
  // before it leaves no trace.
  void KeepComputerGame(const TGameEngine& engine, TSide winner);
  void Keep(const TGameResult& game);
  // Writes what the disk would not take earlier, as the game ends.
  void Flush();

 private:
  TRecordFile* File;
  TRecordFile RunRecord{""};  // when no record file was given
  std::function<void(const std::vector<std::string>&)> Note;
};

}  // namespace kravelon
