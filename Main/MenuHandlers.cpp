// What the popup menus' items do, how a menu is placed and how its items are wired to the
// painter; and the statistics box of the game-over menu.
#include <algorithm>
#include <string>

#include "Common/Text.h"
#include "Main/Main1.h"
#include "Main/Statistics.h"
#include "Platform/Memory.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Pause.h"

namespace kravelon {

namespace {

// Items that carry a tick: switches and choices.
bool TickRoom(const TMenuItem& item) {
  return item.Tag == TGameMenus::SwitchTag || item.Tag == TGameMenus::ChoiceTag;
}

}  // namespace

void TMain1::SetUpMenus() {
  Menus.RestartItem.OnClick = [this](TMenuItem&) { RestartClick(); };
  Menus.GameOverRestartItem.OnClick = Menus.RestartItem.OnClick;
  Menus.ArrangeItem.OnClick = [this](TMenuItem&) { ArrangeClick(); };
  Menus.AboutItem.OnClick = [this](TMenuItem&) { AboutClick(); };
  Menus.ExitItem.OnClick = [this](TMenuItem&) { ExitClick(); };
  Menus.GameOverExitItem.OnClick = Menus.ExitItem.OnClick;
  Menus.YesItem.OnClick = [this](TMenuItem&) { ConfirmExitClick(); };
  Menus.StatisticsItem.OnClick = [this](TMenuItem&) { ShowStatistics(); };
  Menus.HostItem.OnClick = [this](TMenuItem&) {
    NetMatch->HostClick(Options.HostPort.value_or(DefaultPort));
  };
  Menus.JoinItem.OnClick = [this](TMenuItem&) { NetMatch->JoinClick(); };
  for (std::size_t i = 0; i < Menus.LanguageItems.size(); ++i)
    Menus.LanguageItems[i].OnClick = [this, code = Menus.LanguageCodes[i]](TMenuItem&) {
      ChooseLanguage(code);
    };
  for (std::size_t i = 0; i < AllLevels.size(); ++i)
    Menus.LevelItems[i].OnClick = [this, level = AllLevels[i]](TMenuItem&) { LevelClick(level); };
  for (const TRuleSwitch rule : AllRuleSwitches)
    Menus.RuleItems[rule].OnClick = [this, rule](TMenuItem& item) { RuleClick(rule, item.Checked); };
  // A player who switches the sound off expects silence at once: a shot still ringing stops.
  Menus.SoundItem.OnClick = [this](TMenuItem& item) {
    if (!item.Checked && Sound) Sound->Stop();
    SoundSwitched(item.Checked);
  };
  Sound->SoundOn = [this] { return Menus.SoundItem.Checked; };
}

void TMain1::PrepareMenu(TPopupMenu& menu) {
  menu.Alignment = TPopupAlignment::Center;
  menu.OwnerDraw = true;
  menu.OnHighlightChanged = [this](const TPopupMenu& shown, bool opened) {
    if (!Speaks()) return;
    const std::string text = MenuSpeech(shown, opened, TGameMenus::SwitchTag, TGameMenus::ChoiceTag);
    if (!text.empty()) Narrator->Focus(text);
  };
  // The items are measured as the menu opens (a submenu too, which the toolkit opens): the
  // first one's measure settles the caption size they all take.
  TPopupMenu* const shown = &menu;
  for (TMenuItem* item : menu.Items) {
    item->OnDrawItem = [this, shown](TMenuItem& sender, TCanvas& canvas, const TRect& rect,
                                     bool selected) {
      if (Paint) Paint->DrawMenuItem(sender, canvas, rect, selected, TickRoom(sender), CaptionSizes[shown]);
    };
    item->OnMeasureItem = [this, shown](TMenuItem& sender, TCanvas& canvas, int& width, int& height) {
      width = TGameMenus::ItemWidth;
      height = TGameMenus::ItemHeightIn(shown->Items.size());
      if (Paint && !shown->Items.empty() && &sender == shown->Items.front()) {
        const std::vector<const TMenuItem*> items(shown->Items.begin(), shown->Items.end());
        std::vector<bool> tickRoom;
        for (const TMenuItem* item : items) tickRoom.push_back(TickRoom(*item));
        CaptionSizes[shown] = Paint->MenuCaptionSize(canvas, items, tickRoom, width, height);
      }
    };
  }
}

// The anchor is the middle of the menu's top edge: the menu stands centred on the screen,
// 4 pixels higher. A menu with submenus stands to the left, so that it and a submenu beside it
// are centred together.
void TMain1::ShowMenu(TPopupMenu& menu) {
  const int n = static_cast<int>(menu.Items.size());
  const std::optional<TPoint> pointer = PointerPosition();
  const int height = TGameMenus::ItemHeightIn(menu.Items.size());
  const bool submenus = std::any_of(menu.Items.begin(), menu.Items.end(),
                                    [](const TMenuItem* item) { return item->Submenu != nullptr; });
  const int shift = submenus ? (TGameMenus::ItemWidth + 2 * TPopupMenu::FrameWidth) / 2 : 0;
  menu.Popup(ScreenCenterPoint.X - shift, ScreenCenterPoint.Y - (height / 2) * n - 4);
  PointerBack(pointer);
}

void TMain1::RestartClick() {
  if (NetMatch->Restart()) return;
  Sleep(500);
  NewGameNow();
}

void TMain1::NewGameNow() {
  const bool salvoShown = Engine && Engine->Rules().Salvo;
  if (Engine) Engine->NewGame();
  if (salvoShown) ShowStatus(StatusSector);  // the last game's salvo count goes with it
  // Ends an arrangement or a computer's turn in progress.
  Application->ClearIdle();
  // What the finished game's log texts and explosions freed goes back to the system.
  ReturnFreedMemory();
}

void TMain1::LevelClick(TLevel level) {
  if (!Engine) return;
  Menus.TickLevel(level);
  if (level == Engine->NextLevel()) return;
  Engine->SetLevel(level);
  // Kept like the sound switch, for the next run.
  if (Options.Settings) Note(Options.Settings->SaveLevel(level));
  // A game against a player goes on: the level waits for the next game against the computer.
  if (AgainstAPlayer()) {
    GameLogged("Game: " +
               Fill(Tr("Следующая партия с компьютером: противник %1"), {LevelName(level)}));
    return;
  }
  // Before the first shot nothing is lost: the placement starts again against the new opponent.
  if (Engine->State() == gsPlacing) {
    NewGameNow();
    return;
  }
  GameLogged("Game: " + Fill(Tr("Следующая партия: противник %1"), {LevelName(level)}));
}

void TMain1::RuleClick(TRuleSwitch rule, bool on) {
  if (!Engine) return;
  TRules rules = NetMatch->OwnRules();
  SetRule(rules, rule, on);
  Menus.TickRules(rules);
  if (Options.Settings) Note(Options.Settings->SaveRule(rule, on));
  NetMatch->SetOwnRules(rules);
  // A game against a player goes on by the host's rules: these wait for the next game against
  // the computer.
  if (AgainstAPlayer()) {
    const std::string list = RulesList(rules);
    GameLogged("Game: " + (list.empty()
                               ? std::string(Tr("Следующая партия с компьютером: обычные правила"))
                               : Fill(Tr("Следующая партия с компьютером: правила: %1"), {list})));
    return;
  }
  Engine->SetRules(rules);
  // Before the first shot nothing is lost: the placement starts again by the new rules.
  if (Engine->State() == gsPlacing) {
    NewGameNow();
    return;
  }
  const std::string list = RulesList(rules);
  GameLogged("Game: " + (list.empty() ? std::string(Tr("Следующая партия: обычные правила"))
                                      : Fill(Tr("Следующая партия: правила: %1"), {list})));
}

void TMain1::ArrangeClick() {
  if (!Engine || !Paint || ShownScreen == TScreen::About) return;
  if (Engine->State() != gsPlacing || Engine->ActiveSide() != sdUser) return;
  PlacementByMouse = false;
  InstallIdle(TIdleStep::Arrange);
}

void TMain1::AboutClick() {
  if (!Paint || ShownScreen == TScreen::About) return;
  SetScreen(TScreen::About);
  Paint->Redraw();
  if (Narrator) Narrator->Message(Fill(Tr("Об игре: Кравелон, версия %1"), {Version}));
}

void TMain1::ExitClick() { ShowMenu(Menus.ExitMenu); }

void TMain1::ConfirmExitClick() { Close(); }

// The player expects the switch as they left it at the next start.
void TMain1::SoundSwitched(bool on) {
  if (Options.Settings) Note(Options.Settings->SaveSound(on));
}

void TMain1::ShowStatistics() {
  if (!Engine) return;
  const std::string text = StatisticsText(Engine->ComputerShots(), Engine->ComputerHits(),
                                          Summarize(Record().Games()), AgainstAPlayer());
  MessageBox(text, Application->Title, TMessageIcon::Information);
}

// ---- What the network game asks of the window ------------------------------------------------

void TMain1::StartNetworking() {
  if (Options.HostPort) {
    NetMatch->HostClick(*Options.HostPort);
  } else if (Options.Join) {
    NetMatch->Join(Options.Join->Host, Options.Join->Port);
  }
}

void TMain1::MatchBox(const std::string& text) {
  const std::optional<TPoint> pointer = PointerPosition();
  MessageBox(text, Application->Title, TMessageIcon::Information);
  PointerBack(pointer);
}

void TMain1::AskToAcceptGuest(const std::string&, const std::string& question,
                              std::function<void(bool)> answer) {
  const std::optional<TPoint> pointer = PointerPosition();
  const bool yes = AskYesNo(question, Application->Title);
  PointerBack(pointer);
  answer(yes);
}

void TMain1::MatchChooseGame(const std::vector<TFoundGame>& games) {
  Menus.ListGames(games);
  for (std::size_t i = 0; i < Menus.GameItems().size(); ++i) {
    const TFoundGame game = games[i];
    Menus.GameItems()[i].OnClick = [this, game](TMenuItem&) {
      NetMatch->Join(game.Address, game.Port);
    };
  }
  PrepareMenu(Menus.JoinMenu);
  ShowMenu(Menus.JoinMenu);
}

void TMain1::MatchRedraw() {
  if (ShownScreen == TScreen::FinalBoards) Paint->Redraw();
}

}  // namespace kravelon
