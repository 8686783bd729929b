#pragma once
// The main window: owns the engine, the console, the painter, the backdrop and the sound bank;
// runs start-up and shut-down and turns input into game actions.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Console/Consol.h"
#include "GameEngine/GameEngine.h"
#include "GameEngine/GameHost.h"
#include "GameEngine/RandomSource.h"
#include "Main/CommandLine.h"
#include "Main/GameMenus.h"
#include "Main/Narrator.h"
#include "Main/NetMatch.h"
#include "Main/Recorder.h"
#include "Main/Target.h"
#include "Media/Paint/Paint.h"
#include "Media/Paint/Screen.h"
#include "Media/Sound/Sound.h"
#include "Store/RecordFile.h"
#include "Store/Settings.h"
#include "Toolkit/Form.h"
#include "Toolkit/GameControllers.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Timer.h"

namespace kravelon {

// What the program entry tells the main window: the kind of window, the sound switch as the
// player left it, and where a changed setting and a finished game are kept.
struct TMainOptions {
  // A decorated window the player may move, without the black backdrop and not kept on top.
  bool Windowed = false;
  bool SoundOn = true;
  TSettingsFile* Settings = nullptr;  // none: a changed setting lasts for the run only
  TRecordFile* Record = nullptr;      // none: the statistics know this run's games only
  std::vector<std::string> Notes;     // console lines from reading the settings
  // Speech as the command line or the settings ask; with neither, the screen reader decides.
  TSpeechChoice Speech = TSpeechChoice::Off;
  std::string Language = "ru";  // the game's, for the voice (ISO 639)
  TLevel Level = DefaultLevel;  // the computer's, from the first game on
  TRules Rules;                 // the house rules, from the first game on
  // The network game: the player's name in it (Network.Name), where hosting listens, whether
  // games are announced and searched for; and a game to host or join from the start.
  TNetConfig Network;
  std::optional<std::uint16_t> HostPort;  // 0: any free port (the tests)
  std::optional<TAddress> Join;
};

class TMain1 : public TForm, public TGameHost, public TMatchWindow {
  // The engine's random source when KRAVELON_SEED names one (the window tests replay a game);
  // the engine's own otherwise. Declared first: it outlives the engine.
  std::unique_ptr<TRandomSource> SeededRandom;

 public:
  explicit TMain1(TMainOptions options = {});  // constructor, then PrepareStartUp
  ~TMain1() override;

  // Whether the mouse places the user's ships now (not during an arrangement).
  bool IsPlacementByMouse() const { return PlacementByMouse; }

  // The screen that is up; the painter draws it. The about screen remembers what it covers.
  TScreen Screen() const { return ShownScreen; }
  void SetScreen(TScreen screen) {
    if (screen == TScreen::About && ShownScreen != TScreen::About) UnderAbout = ShownScreen;
    ShownScreen = screen;
  }

  // The objects the window owns, one of each; the others reach them through the references they
  // were given. The constructor makes them in the order engine, console, painter, backdrop,
  // sound bank. They are declared in the reverse of the order they go in when the window does:
  // the painter first (it holds the engine and the console), the sound bank last.
  std::unique_ptr<TSound> Sound;
  std::unique_ptr<TForm> Backdrop;
  // Before the painter, which reads it.
  TScreen ShownScreen = TScreen::Boards;
  TScreen UnderAbout = TScreen::Boards;
  std::unique_ptr<TConsol> Consol;
  std::unique_ptr<TGameEngine> Engine;
  std::unique_ptr<TPaint> Paint;

  TTimer ReportTimer;
  // What the game says aloud; the speaker's news reach it through the application's Post.
  std::unique_ptr<TNarrator> Narrator;
  void ToggleSpeech();  // Ctrl+S
  // Whether speech is on: what would be said is made only then (a pointer move makes a word).
  bool Speaks() const { return Narrator && Narrator->On(); }
  // A game against a player elsewhere is on: the menu's choices wait for the next game against
  // the computer, and the statistics name the opponent as a player.
  bool AgainstAPlayer() const { return !Engine->AgainstComputer(); }
  TSpeedButton MenuButton;
  TSpeedButton GameMenuButton;  // "ИГРА" at the title strip's right end
  // Game controllers, whose buttons are keys of this window (GameControllers.h).
  TGameControllers Controllers{*this};

  // From the constructor: checks the asset folders, sizes and centres the window and leaves the
  // rest of start-up to the first idle moment.
  void PrepareStartUp();
  // That idle step: runs StartUp once, whatever it raises.
  void StartUpWhenIdle(bool& done);
  // Loads and builds everything and starts the first game. A failure the player must see (a
  // picture missing or damaged) raises TFileError, which StartUpWhenIdle shows before the
  // program ends.
  void StartUp();
  void SetupBackdrop();
  void FormPaint();
  // From the destructor (tests call it earlier): stops whatever would call back into the window.
  void ShutDown();
  // The display lost: ShutDown, drawing nothing (Toolkit/Quit.h).
  void LastWords();
  void FormKeyPress(char& key);
  void FormKeyDown(int& key);

  // The record of finished games the statistics box sums up.
  const TRecordFile& Record() const { return Recorder.Record(); }

  // Input dispatch by game state.
  std::string SectorName() const;
  void FormMouseMove(int x, int y);
  void FormMouseDown(TMouseButton button);
  void FormMouseWheelDown();
  void FormMouseWheelUp();
  void MenuButtonClick();
  void GameMenuButtonClick();
  void ReportTimerTick();

  // The popup menus (GameMenus.h) and what their items do (MenuHandlers.cpp).
  TGameMenus Menus{*this};
  void PrepareMenu(TPopupMenu& menu);
  TPoint ScreenCenter() const { return ScreenCenterPoint; }
  // Opens a menu in the middle of the screen; returns when it has closed.
  virtual void ShowMenu(TPopupMenu& menu);
  void RestartClick();
  // A new game at once: both boards empty, whatever step was installed removed.
  void NewGameNow();
  void LevelClick(TLevel level);              // a level of the game menu
  void RuleClick(TRuleSwitch rule, bool on);  // a house rule's switch of the game menu
  // A language of the game menu ("en"): kept in the settings for the next start
  // (LanguageChoice.cpp).
  void ChooseLanguage(const std::string& code);
  void ArrangeClick();
  void AboutClick();
  void ExitClick();
  void ConfirmExitClick();
  void ShowStatistics();

  // The user's placement and shot at a cell (of the user's board, of the computer's), and the
  // end of a game. Nothing happens with no cell.
  void SetupShip(std::optional<TPoint> cell, bool place);
  void UserShot(std::optional<TPoint> cell);
  void EndOfGame();
  // The engine's step in the application's idle slot; None empties the slot.
  void InstallIdle(TIdleStep step);

  // The network game beside the window (NetMatch.h), made once the window's parts are.
  TNetMatch& Match() { return *NetMatch; }

  // What the network game asks of the window.
  void MatchLine(const std::string& line) override { GameLogged(line); }
  void MatchBox(const std::string& text) override;
  void MatchNewGame() override { NewGameNow(); }
  void MatchItems(bool hosting, bool connected) override { Menus.ShowNetwork(hosting, connected); }
  // The hosting player says yes or no to a guest in a question box.
  void AskToAcceptGuest(const std::string& name, const std::string& question,
                        std::function<void(bool)> answer) override;
  void MatchChooseGame(const std::vector<TFoundGame>& games) override;
  void MatchRedraw() override;

  // The rules' events (Play.cpp).
  void GameLogged(std::string_view line) override;
  void GameReset() override;
  void ShipPlaced(TSide side) override;
  void FleetPlaced(TSide side) override;
  void ShotFired(TSide shooter, TPoint cell, bool hit) override;
  void TurnPassed(TSide side) override;
  void GameWon(TSide winner) override;

 protected:
  std::string Version;
  bool PlacementByMouse = false;
  // Where the pointer was last seen over the window: a click acts there.
  int MouseX = 0;
  int MouseY = 0;
  TTarget Target;

 private:
  void SetUpMenus();          // binds the menu items to what they do
  TPopupMenu& CurrentMenu();  // the menu Escape and the menu button open
  // The cell of the board being played under the pointer (the user's while placing, the
  // computer's in battle), strictly inside it as a click needs; nothing elsewhere.
  std::optional<TPoint> PointerCell() const;
  // The status line: the sector named, and while the user fires a salvo its shots left.
  void ShowStatus(const std::string& sector);
  std::string StatusSector;  // the sector the status line names
  void SaySalvo();           // the user's salvo's shots left, aloud
  // A button pressed at a cell: the mouse's at the pointer (at `pointer` on the window), Space,
  // Return and R at KeyCell (no pointer).
  void Press(TMouseButton button, std::optional<TPoint> cell, std::optional<TPoint> pointer = {});
  // The final boards of a finished game in place of the report (Tab), or the report again.
  void ShowFinalBoards(bool shown);
  std::optional<TPoint> KeyCell() const;
  // A modal (a menu, a box) keeps the pointer's moves to itself: once it has closed, the window
  // takes the pointer where it really is, if it moved meanwhile (`before`, when it opened).
  void PointerBack(std::optional<TPoint> before);
  // The board being played (0 the user's while placing, 1 the computer's in battle; -1 when
  // neither is played), where the target moves. Moving it does what a mouse move does.
  int PlayedBoard() const;
  void MoveTarget(int key);
  void SetTarget(TPoint cell);
  void ForgetTarget();
  void ShowKeys();  // the box listing the keys
  // Takes the about screen down and shows the game. The rules taking the game to another stage
  // (a new game, the battle, the report) take it down too, as a screen of theirs would replace it.
  void CloseAbout();
  void CloseAboutIfShown();
  // Start-up's one way out of a failure the player must see: the box, then the program ends.
  void AbandonStartUp(const std::exception& error);

  // For the window tests: "@ready <what> <inputs>" on standard output (never in the console) when
  // the game comes to rest waiting for the user: "placing", "turn", "over" (the game just won),
  // "report", or the modal open ("menu", "box"). False when it waits for no user (an opponent
  // across the network).
  bool SayReady(const char* modal, unsigned inputs);
  void StartNetworking();  // --host or --join, once start-up is done
  void SoundSwitched(bool on);
  void Note(const std::vector<std::string>& lines);

  TMainOptions Options;
  // The caption size each menu's items take, settled as it opens.
  std::map<const TPopupMenu*, int> CaptionSizes;
  TMessageBoxWatch SpokenBoxes, EchoedBoxes;
  // Keeps the record of each finished game; the lines it writes go to the console.
  TRecorder Recorder{Options.Record, [this](const std::vector<std::string>& lines) { Note(lines); }};
  // The network game; made in the constructor, after the engine it seats its player at.
  std::unique_ptr<TNetMatch> NetMatch;

  bool Destroyed = false;
  bool DisplayGone = false;  // nothing is drawn once the display is lost
  // The console's lines are spoken from the first game on, not start-up's loading log.
  bool SpeakConsole = false;
  TPoint ScreenCenterPoint;  // the middle of the screen, where the menus open
};

}  // namespace kravelon
