#pragma once
// The name this player goes by in the network game. What a name may hold is Common/PlayerName.h's
// one check, the same for the names we send, the names we read and the names the record keeps.
#include <string>
#include <string_view>

#include "Common/PlayerName.h"

namespace kravelon {

// The name the game plays under: the `name` setting when it is a valid name, else the login name
// made valid, else the word for "player" in the game's language.
std::string PlayerName(std::string_view setting);

}  // namespace kravelon
