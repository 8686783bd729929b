// The nested loops of a popup menu and a message box: what goes on underneath while they are open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "Toolkit/Application.h"
#include "Audio/Audio.h"
#include "Toolkit/Form.h"
#include "Toolkit/Menus.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Timer.h"
#include "tests/support/ToolkitFixture.h"

namespace kravelon {

namespace {

using ModalTest = ToolkitFixture;

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

// A sound ends while a modal is open: its device must close then, not after. A fast timer watches
// from inside the modal and, once the device has closed (or a second has passed), sends what
// closes the modal. The idle step waits throughout.
TEST_F(ModalTest, TicksAndTheSoundsIdleNoteGoOnWhileAMenuOrABoxIsOpen) {
  TForm form("modal test", 200, 100);
  form.Show();
  TPopupMenu menu(form);
  TMenuItem item{"Пункт"};
  menu.Items = {&item};
  bool chosen = false;
  item.OnClick = [&](TMenuItem&) { chosen = true; };
  SetMessageBoxHandler({});  // the real box, with its own loop
  struct TCase {
    const char* Name;
    std::function<SDL_Event()> Closer;
    std::function<void()> Open;
  };
  const TCase cases[] = {
      {"the menu",
       [&] {
         SDL_Event escape{};
         escape.type = SDL_KEYDOWN;
         escape.key.windowID = form.WindowId();
         escape.key.keysym.sym = SDLK_ESCAPE;
         return escape;
       },
       [&] { menu.Popup(form.Position().X, form.Position().Y); }},
      {"the message box",
       [] {
         SDL_Event quit{};
         quit.type = SDL_QUIT;
         return quit;
       },
       [] { MessageBox("Текст", "Кравелон", TMessageIcon::Information); }},
  };
  const std::vector<std::int16_t> tone(2 * 4410, 1000);  // a tenth of a second
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    int idleSteps = 0;
    App->SetIdle([&](bool& done) {
      ++idleSteps;
      done = true;
    });
    std::vector<bool> ticksInModal;
    bool closeSent = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    TTimer watch;
    watch.SetInterval(5);
    watch.OnTimer = [&] {
      ticksInModal.push_back(App->InModal());
      if (closeSent || (AudioDeviceOpen() && std::chrono::steady_clock::now() < giveUp)) return;
      closeSent = true;
      Push(c.Closer());
    };
    PlaySamples(tone.data(), tone.size() / 2);
    ASSERT_TRUE(AudioDeviceOpen());
    watch.SetEnabled(true);
    c.Open();
    watch.SetEnabled(false);
    EXPECT_FALSE(App->InModal());
    EXPECT_FALSE(AudioDeviceOpen());
    EXPECT_TRUE(closeSent);
    ASSERT_FALSE(ticksInModal.empty());
    EXPECT_EQ(ticksInModal, std::vector<bool>(ticksInModal.size(), true));
    EXPECT_EQ(idleSteps, 0);
    App->ClearIdle();
  }
  EXPECT_FALSE(chosen);
  // The quit that closed the box waits in the queue for the main loop.
  EXPECT_FALSE(App->Terminated());
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

// Work another thread posts while a menu is open waits until the menu has closed, and runs once
// the main loop turns: never inside the handler that opened the menu.
TEST_F(ModalTest, PostedWorkWaitsForTheMainLoop) {
  TForm form("modal test", 200, 100);
  form.Show();
  TPopupMenu menu(form);
  TMenuItem item{"Пункт"};
  menu.Items = {&item};
  bool ran = false, ranInModal = false, posted = false;
  TTimer watch;
  watch.SetInterval(5);
  int ticks = 0;
  watch.OnTimer = [&] {
    if (!posted) {
      std::thread([&] {
        posted = TApplication::Post([&] {
          ran = true;
          ranInModal = App->InModal();
        });
      }).join();
    }
    // A few turns of the menu's loop pass with the work waiting, then Escape closes it.
    if (++ticks == 5) {
      SDL_Event escape{};
      escape.type = SDL_KEYDOWN;
      escape.key.windowID = form.WindowId();
      escape.key.keysym.sym = SDLK_ESCAPE;
      Push(escape);
    }
  };
  watch.SetEnabled(true);
  menu.Popup(form.Position().X, form.Position().Y);
  watch.SetEnabled(false);
  ASSERT_TRUE(posted);
  EXPECT_FALSE(ran) << "the work ran inside the menu";
  App->ProcessMessages();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ranInModal);
}

// The window tests wait for the game to come to rest: a loop says so once it has taken the input
// queued (a key's press and release, a wheel notch counted as both), a menu's with its name, the
// main loop's again once the menu has closed; a pointer move alone is no reason to.
TEST_F(ModalTest, ALoopRestsOnceItHasTakenTheQueuedInput) {
  TForm form("modal test", 200, 100);
  form.Show();
  TPopupMenu menu(form);
  TMenuItem item{"Пункт"};
  menu.Items = {&item};
  auto key = [&](Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = form.WindowId();
    e.key.keysym.sym = sym;
    Push(e);
  };
  TTimer end;
  end.SetInterval(50);
  end.OnTimer = [] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  };
  std::vector<std::pair<std::string, unsigned>> rests;
  App->OnRest = [&](const char* modal, unsigned inputs) {
    rests.emplace_back(modal, inputs);
    if (rests.size() == 1) {
      TApplication::Post([&] { menu.Popup(form.Position().X, form.Position().Y); });
    } else if (rests.size() == 2) {
      key(SDL_KEYDOWN, SDLK_ESCAPE);  // closes the menu
      key(SDL_KEYUP, SDLK_ESCAPE);    // taken by the main loop
    } else {
      SDL_Event move{};
      move.type = SDL_MOUSEMOTION;
      move.motion.windowID = form.WindowId();
      Push(move);
      end.SetEnabled(true);
    }
    return true;
  };
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYUP, SDLK_a);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = form.WindowId();
  wheel.wheel.y = 1;
  Push(wheel);
  App->Run();
  const std::vector<std::pair<std::string, unsigned>> expected{{"", 4}, {"menu", 4}, {"", 6}};
  EXPECT_EQ(rests, expected);
}

// A game controller's A or B closes a box; its other buttons, and its presses meant for the game
// beneath, stay with the box.
TEST_F(ModalTest, AControllersAOrBClosesABox) {
  SetMessageBoxHandler({});  // the real box, with its own loop
  std::vector<Uint8> heard;
  App->OnControllerEvent = [&](const SDL_Event& e) { heard.push_back(e.cbutton.button); };
  for (const auto closer : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
    SCOPED_TRACE(closer);
    for (const auto button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_DPAD_UP, closer}) {
      SDL_Event e{};
      e.type = SDL_CONTROLLERBUTTONDOWN;
      e.cbutton.button = static_cast<Uint8>(button);
      Push(e);
    }
    MessageBox("Текст", "Кравелон", TMessageIcon::Information);
    EXPECT_FALSE(App->InModal());
  }
  App->ProcessMessages();
  EXPECT_TRUE(heard.empty());
  App->OnControllerEvent = nullptr;
}

}  // namespace

}  // namespace kravelon
