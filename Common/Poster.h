#pragma once
// How a library's own thread hands work to the game's thread without knowing the toolkit: Main/
// gives TApplication::Post, which has this shape.
#include <functional>

namespace kravelon {

// Hands work to the game's thread; false when it could not be queued (offer it again later).
using TPoster = std::function<bool(std::function<void()>)>;

}  // namespace kravelon
