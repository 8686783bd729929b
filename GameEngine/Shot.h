#pragma once
// What one shot did, in one vocabulary for the engine, the computer's levels, the network's
// lines and any file that keeps a game: a miss, a hit, a ship sunk, the last ship sunk.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kravelon {

enum TShotResult : std::uint8_t { srMiss = 0, srHit, srSunk, srWon };

// A ship went down with the shot (the last one too).
constexpr bool Sank(TShotResult result) { return result == srSunk || result == srWon; }

// The result as text: "miss", "hit", "sunk", "won"; and back, nothing for any other word.
std::string_view ResultWord(TShotResult result);
std::optional<TShotResult> ResultOfWord(std::string_view word);

}  // namespace kravelon
