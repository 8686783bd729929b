/*
 * Picks the name the game plays under: a valid setting as given, else the account's login from the
 * password database (then USER) made showable, else the translated word.
 */
#include "Net/PlayerName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "Common/Text.h"

namespace kravelon {

std::string PlayerName(std::string_view setting) {
  if (IsPlayerName(setting)) return std::string(setting);
  std::string login;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_name) {
    login = user->pw_name;
  } else if (const char* variable = std::getenv("USER")) {
    login = variable;
  }
  return ShownPlayerName(login.empty() ? std::string(Tr("Игрок")) : login);
}

}  // namespace kravelon
