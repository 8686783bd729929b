// The user's placement and shot, the end of a game, and what the rules' events set off in the
// window: log lines, redraws, sounds, explosions, the report timer and the idle steps.
#include <cstdio>

#include "Main/Main1.h"
#include "Media/Layout.h"
#include "Toolkit/Pause.h"

namespace kravelon {

void TMain1::SetupShip(std::optional<TPoint> cell, bool place) {
  if (!PlacementByMouse || !Engine || !Paint || Engine->ActiveSide() == sdOpponent) return;
  const int length = Engine->NextShipSize();
  if (length == 0) return;
  if (!cell) return;
  const int column = cell->X, row = cell->Y;
  const bool fits = Engine->CanPlace(column, row, length);
  Paint->ShowPreview(*cell, length, Engine->IsHorizontal(), fits);
  if (place && fits) Engine->PlaceShip(column, row);
}

void TMain1::UserShot(std::optional<TPoint> cell) {
  if (!Engine || !Paint || !cell) return;
  if (Engine->ActiveSide() == sdOpponent) {
    NetMatch->ShotOutOfTurn();
    return;
  }
  // An opponent across the network answers later; until then the engine takes no other shot.
  Engine->Aim(cell->X, cell->Y);
}

void TMain1::EndOfGame() {
  if (!Paint) return;
  Paint->ResetReport();
  Sleep(1000);
  ReportTimer.SetEnabled(true);
  if (Sound) {
    Sound->Stop();
    Sound->Play("SND_WIN");
  }
  Paint->Redraw();
}

bool TMain1::SayReady(const char* modal, unsigned inputs) {
  std::string what = modal;
  if (what.empty()) {
    if (!Engine) return false;
    if (Engine->State() == gsReport) {
      what = ReportTimer.Enabled() ? "over" : "report";
    } else if (Engine->ActiveSide() != sdUser) {
      return false;
    } else {
      what = Engine->State() == gsPlacing ? "placing" : "turn";
    }
  }
  std::printf("@ready %s %u\n", what.c_str(), inputs);
  std::fflush(stdout);
  return true;
}

void TMain1::InstallIdle(TIdleStep step) {
  switch (step) {
    case TIdleStep::Arrange:
      Application->SetIdle([this](bool& done) {
        if (Engine) Engine->ArrangeStep(done);
      });
      break;
    case TIdleStep::OpponentTurn:
      Application->SetIdle([this](bool& done) {
        if (Engine) Engine->OpponentTurnStep(done);
      });
      break;
    case TIdleStep::None:
      Application->ClearIdle();
      break;
  }
}

// ---- The rules' events ----------------------------------------------------------------------

void TMain1::GameLogged(std::string_view line) {
  if (Consol) Consol->AddLine(line);
  // The console follows the game: its newest line comes into view.
  if (Paint) Paint->ScrollConsole(32767);
}

void TMain1::GameReset() {
  // Every game says first whom it is played against, and by which rules when not the game's own.
  if (Engine) GameLogged("Game: " + Fill(Tr("Противник: %1"), {Engine->OpponentName()}));
  if (const std::string rules = Engine ? RulesLine(Engine->Rules()) : ""; !rules.empty())
    GameLogged("Game: " + rules);
  if (Sound) Sound->Stop();
  ReportTimer.SetEnabled(false);
  ForgetTarget();
  CloseAboutIfShown();
  ShownScreen = TScreen::Boards;
}

void TMain1::ShipPlaced(TSide) {
  if (Paint) Paint->Redraw();
  if (Sound) Sound->Play("SND_SETUP_SHIP");
}

void TMain1::FleetPlaced(TSide side) {
  if (side == sdUser) PlacementByMouse = true;
  ForgetTarget();            // the board being played changes
  if (side == sdOpponent) {  // the battle begins
    CloseAboutIfShown();
    if (Engine && Engine->Rules().Salvo) {
      ShowStatus(StatusSector);
      SaySalvo();
    }
  }
  InstallIdle(Engine->IdleStepAfterFleet(side));
}

void TMain1::ShotFired(TSide shooter, TPoint cell, bool) {
  // The cell, the wreck of a ship it sank and the opponent's fleet: nothing else changed.
  if (Paint) Paint->ShowShot(shooter == sdUser ? sdOpponent : sdUser, cell);
  if (Sound) Sound->Play("SND_SHOT");
  if (Paint) Paint->Explode(shooter == sdUser ? sdOpponent : sdUser, cell);
  // A salvo under way: the status line counts down, and a player who listens hears what is left.
  if (Engine && Engine->Rules().Salvo) {
    ShowStatus(StatusSector);
    if (shooter == sdUser && Engine->ActiveSide() == sdUser && !Engine->GameOver()) SaySalvo();
  }
}

void TMain1::TurnPassed(TSide side) {
  if (Engine && Engine->Rules().Salvo) {
    ShowStatus(StatusSector);
    if (side == sdUser) SaySalvo();
  }
  // An opponent across the network fires from its side: nothing runs here meanwhile.
  InstallIdle(Engine->IdleStepAfterTurn(side));
}

void TMain1::SaySalvo() {
  if (!Speaks()) return;
  if (const std::string salvo = SalvoStatus(*Engine); !salvo.empty()) Narrator->Message(salvo);
}

void TMain1::GameWon(TSide winner) {
  InstallIdle(TIdleStep::None);
  ForgetTarget();
  CloseAboutIfShown();
  ShownScreen = TScreen::Report;
  // A network game is recorded once its end is settled: the opponent's fleet checked, or not
  // shown, or a cheat found.
  if (!NetMatch->GameWon(winner)) Recorder.KeepComputerGame(*Engine, winner);
  EndOfGame();
}

}  // namespace kravelon
