// The language chosen in the game menu: kept for the next start, which speaks it.
#include <string>

#include "Common/Languages.h"
#include "Common/Text.h"
#include "Main/Main1.h"

namespace kravelon {

void TMain1::ChooseLanguage(const std::string& code) {
  if (!IsGameLanguage(code)) return;
  Menus.TickLanguage(code);
  if (Options.Settings) Note(Options.Settings->SaveLanguage(code));
  GameLogged("Game: " + Fill(Tr("Язык сменится при следующем запуске: %1"), {LanguageOwnName(code)}));
}

}  // namespace kravelon
