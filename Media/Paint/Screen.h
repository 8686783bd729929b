#pragma once
// Which screen is up. The game's side owns the value and changes it; the painter only reads it.

namespace kravelon {

enum class TScreen {
  Boards,       // placing and the battle
  About,        // the about picture over whatever was up; the game goes on behind it
  Report,       // the finished game's report
  FinalBoards,  // the finished game's boards, the opponent's ships nobody found revealed
};

}  // namespace kravelon
