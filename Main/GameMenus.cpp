/*
 * Wires up the game's popup menus: the constructor fills each menu's item list, hooks the four
 * group items to their submenus and builds the level, rule and language items with their tick
 * tags. The Tick methods and ShowNetwork then keep the ticks and captions in step with the game's
 * current choices. ListGames rebuilds the join menu from discovered games each time it is called.
 */
#include "Main/GameMenus.h"

#include <string>

#include "Common/Languages.h"
#include "Common/PlayerName.h"

namespace kravelon {

TGameMenus::TGameMenus(TForm& owner)
    : MainMenu(owner),
      ExitMenu(owner),
      GameOverMenu(owner),
      GameMenu(owner),
      LevelMenu(owner),
      RulesMenu(owner),
      NetworkMenu(owner),
      LanguageMenu(owner),
      JoinMenu(owner) {
  MainMenu.Items = {&RestartItem, &ArrangeItem, &SoundItem, &AboutItem, &ExitItem};
  ExitMenu.Items = {&ExitQuestionItem, &YesItem, &NoItem};
  GameOverMenu.Items = {&GameOverRestartItem, &StatisticsItem, &GameOverExitItem};
  // The sound is on unless the player left it off (the main window takes the setting); the
  // question only labels the exit menu.
  SoundItem.Tag = SwitchTag;
  // The game menu holds groups, so that it has room for more.
  GameMenu.Items = {&LevelGroupItem, &RulesGroupItem, &NetworkGroupItem, &LanguageGroupItem};
  LevelGroupItem.Submenu = &LevelMenu;
  RulesGroupItem.Submenu = &RulesMenu;
  NetworkGroupItem.Submenu = &NetworkMenu;
  LanguageGroupItem.Submenu = &LanguageMenu;
  for (TMenuItem& item : LevelItems) {
    item.Tag = ChoiceTag;
    LevelMenu.Items.push_back(&item);
  }
  // Runs only after every level item is in the menu, so exactly the default level starts ticked.
  TickLevel(DefaultLevel);
  for (TMenuItem& item : RuleItems) {
    item.Tag = SwitchTag;
    item.AutoCheck = true;
    RulesMenu.Items.push_back(&item);
  }
  HostItem.Tag = SwitchTag;
  NetworkMenu.Items = {&HostItem, &JoinItem};
  // Called once the rule items exist, because it indexes RuleItems by switch.
  TickRules(TRules{});
  for (const std::string& code : GameLanguages()) {
    LanguageItems.emplace_back(LanguageOwnName(code));
    LanguageItems.back().Tag = ChoiceTag;
    // LanguageCodes stays index-aligned with LanguageItems; TickLanguage depends on that pairing.
    LanguageCodes.push_back(code);
    LanguageMenu.Items.push_back(&LanguageItems.back());
  }
  SoundItem.AutoCheck = true;
  SoundItem.Checked = true;
  ExitQuestionItem.Enabled = false;
}

void TGameMenus::TickRules(const TRules& rules) {
  for (const TRuleSwitch rule : AllRuleSwitches) RuleItems[rule].Checked = RuleOn(rules, rule);
  // The extra-shot switch is greyed out while Salvo is on, but it keeps its tick.
  RuleItems[rsExtraShot].Enabled = !rules.Salvo;
}

void TGameMenus::TickLevel(TLevel level) {
  // A level missing from AllLevels leaves every item unticked.
  for (std::size_t i = 0; i < AllLevels.size(); ++i) LevelItems[i].Checked = AllLevels[i] == level;
}

void TGameMenus::TickLanguage(const std::string& code) {
  for (std::size_t i = 0; i < LanguageItems.size(); ++i) LanguageItems[i].Checked = LanguageCodes[i] == code;
}

void TGameMenus::ShowNetwork(bool hosting, bool connected) {
  HostItem.Checked = hosting;
  JoinItem.Caption = connected ? Tr("Покинуть сетевую игру") : Tr("Подключиться к игре");
}

void TGameMenus::ListGames(const std::vector<TFoundGame>& games) {
  // The menu's pointers go before the items they point into, so it never holds dangling ones.
  JoinMenu.Items.clear();
  FoundItems.clear();
  for (const TFoundGame& game : games) {
    if (FoundItems.size() == MaxGamesListed) break;
    // The address as --join takes it: an IPv6 one in brackets once a port follows.
    std::string address = game.Address;
    if (game.Port != DefaultPort) {
      if (address.find(':') != std::string::npos) address = '[' + address.append("]");
      address.append(":").append(std::to_string(game.Port));
    }
    FoundItems.emplace_back(Fill(Tr("%1 — %2"), {ShownPlayerName(game.Name), address}));
    JoinMenu.Items.push_back(&FoundItems.back());
  }
}

}  // namespace kravelon
