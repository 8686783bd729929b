/*
 * Turns shot results into words and back through one table, whose order matches TShotResult's
 * values.
 */
#include "GameEngine/Shot.h"

#include <array>
#include <cstddef>

namespace kravelon {

namespace {

constexpr std::array<std::string_view, 4> Words{"miss", "hit", "sunk", "won"};

}  // namespace

std::string_view ResultWord(TShotResult result) {
  // A value past srWon reads as "miss".
  return result < Words.size() ? Words[result] : Words[srMiss];
}

std::optional<TShotResult> ResultOfWord(std::string_view word) {
  // Only an exact match counts: "Miss" or " hit" finds nothing.
  for (std::size_t i = 0; i < Words.size(); ++i)
    if (word == Words[i]) return static_cast<TShotResult>(i);
  return std::nullopt;
}

}  // namespace kravelon
