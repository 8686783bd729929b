#pragma once
// The two sides: the user, and the opponent across the table (the computer at one of its levels,
// or a player elsewhere). As a number, each is also its own board (0 the user's, 1 the
// opponent's).
#include <cstdint>

namespace kravelon {

enum TSide : std::int32_t { sdUser = 0, sdOpponent = 1 };

}  // namespace kravelon
