// The yes/no box: what its keys and a controller's buttons answer, and the real box answering
// the keyboard, the pointer and a controller while it is open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Toolkit/Graphics.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Timer.h"
#include "tests/support/ToolkitFixture.h"

namespace kravelon {

namespace {

using TAnswer = TQuestionKeys::TAnswer;

// Each case starts a fresh TQuestionKeys with yes focused and feeds its presses in order; only the
// last press may answer, and None means the question stays open.
TEST(QuestionKeys, ReturnAnswersWithTheFocusSpaceAndRepeatsNothing) {
  struct TPress {
    std::int32_t Key;
    // Marks a held key's auto-repeat; left false, so {SDLK_RETURN} is a first press.
    bool Repeat = false;
  };
  struct TCase {
    const char* Name;
    std::vector<TPress> Presses;
    TAnswer Last;
  };
  const TCase cases[] = {
      {"Return: yes, focused first", {{SDLK_RETURN}}, TAnswer::Yes},
      {"Enter on the keypad as Return", {{SDLK_KP_ENTER}}, TAnswer::Yes},
      {"Escape: no", {{SDLK_ESCAPE}}, TAnswer::No},
      {"Right moves to no", {{SDLK_RIGHT}, {SDLK_RETURN}}, TAnswer::No},
      {"Left moves too", {{SDLK_LEFT}, {SDLK_RETURN}}, TAnswer::No},
      {"Tab twice comes back", {{SDLK_TAB}, {SDLK_TAB}, {SDLK_RETURN}}, TAnswer::Yes},
      {"Escape whatever the focus", {{SDLK_TAB}, {SDLK_LEFT}, {SDLK_ESCAPE}}, TAnswer::No},
      {"Space answers nothing", {{SDLK_SPACE}}, TAnswer::None},
      {"a held Return's repeat answers nothing", {{SDLK_RETURN, true}}, TAnswer::None},
      {"a held arrow's repeat moves nothing", {{SDLK_RIGHT, true}, {SDLK_RETURN}}, TAnswer::Yes},
      {"other keys: nothing", {{SDLK_y}, {SDLK_n}, {SDLK_UP}}, TAnswer::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuestionKeys keys;
    EXPECT_TRUE(keys.YesFocused());
    TAnswer last = TAnswer::None;
    for (const TPress& p : c.Presses) {
      // Fails if an answer came before the final press, since a real box would close there and
      // later presses would never reach it.
      EXPECT_EQ(last, TAnswer::None) << "answered before the last press";
      last = keys.Key(p.Key, p.Repeat);
    }
    EXPECT_EQ(last, c.Last);
  }
  // One object serves every controller call, so the focus carries over: X and Right answer nothing
  // but Right moves the focus off yes, so A answers No; Left brings it back, so A answers Yes; B
  // answers No even with yes focused.
  TQuestionKeys pad;
  EXPECT_EQ(pad.Pad(TPadButton::X), TAnswer::None);
  EXPECT_EQ(pad.Pad(TPadButton::Right), TAnswer::None);
  EXPECT_FALSE(pad.YesFocused());
  EXPECT_EQ(pad.Pad(TPadButton::A), TAnswer::No);
  EXPECT_EQ(pad.Pad(TPadButton::Left), TAnswer::None);
  EXPECT_EQ(pad.Pad(TPadButton::A), TAnswer::Yes);
  EXPECT_EQ(pad.Pad(TPadButton::B), TAnswer::No);
}

constexpr const char* Caption = "Вопрос";
// ButtonCentres counts a pixel as button face only on an exact match with this colour.
constexpr TColor ButtonFace{222, 222, 218};

// The real box, driven from a timer that ticks inside its loop: the presses are sent once the
// box is open, as a player's are.
class QuestionBox : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    // An empty handler makes AskYesNo open the real box with its own loop rather than a test's
    // answer.
    SetQuestionHandler({});
  }
  void TearDown() override {
    // The timer is destroyed before the fixture's own teardown runs.
    Timer.reset();
    ToolkitFixture::TearDown();
  }

  // The box's window, found by its caption.
  static SDL_Window* BoxWindow() {
    // Tries IDs 1 to 255 and returns the first window titled Caption; nullptr once the box has
    // closed, which the tests use to check that it went away.
    for (Uint32 id = 1; id < 256; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::string(SDL_GetWindowTitle(w)) == Caption) return w;
    }
    return nullptr;
  }
  // The buttons' middles, read off the box: the runs of button face along a row under their
  // labels.
  static std::vector<SDL_Point> ButtonCentres(SDL_Window* box) {
    SDL_Surface* s = SDL_GetWindowSurface(box);
    std::vector<SDL_Point> centres;
    if (!s) return centres;
    // Samples one row 21 pixels above the bottom edge; a box 120 pixels high is read at y = 99.
    const int y = s->h - 16 - 5;
    int runStart = -1;
    // Runs one step past the last column with face forced false there, so a run touching the right
    // edge is still closed and counted.
    for (int x = 0; x <= s->w; ++x) {
      bool face = false;
      if (x < s->w) {
        Uint8 r, g, b;
        // Reads 4 bytes per pixel at y * pitch + x * 4, then converts through the surface's
        // format.
        const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch + x * 4);
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        face = TColor{r, g, b} == ButtonFace;
      }
      if (face && runStart < 0) runStart = x;
      if (!face && runStart >= 0) {
        // Only runs wider than 20 pixels count as buttons; a run from x = 30 to x = 105 gives a
        // centre of 67.
        if (x - runStart > 20) centres.push_back({(runStart + x) / 2, y});
        runStart = -1;
      }
    }
    return centres;
  }

  // Opens the question; once it is open, `press` sends what the player does to its window.
  bool Ask(std::function<void(SDL_Window* box)> press) {
    // A new 10 ms timer for each question, whose ticks come from inside the box's loop.
    Timer = std::make_unique<TTimer>();
    Timer->SetInterval(10);
    bool sent = false;
    Timer->OnTimer = [&] {
      // The timer keeps ticking until the box closes, so this flag sends the presses only once.
      if (sent) return;
      sent = true;
      SDL_Window* box = BoxWindow();
      // Without a box the failure is recorded and a quit is pushed, which answers no and ends the
      // box's loop.
      if (!box) {
        ADD_FAILURE() << "no box open";
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
      }
      press(box);
    };
    Timer->SetEnabled(true);
    const bool yes = AskYesNo("Вася хочет сыграть. Принять?", Caption);
    // Disabled before the next case so no tick from this question reaches the next box.
    Timer->SetEnabled(false);
    // Fails if the box returned before the timer ever ticked inside its loop.
    EXPECT_TRUE(sent);
    return yes;
  }

  static void Key(SDL_Window* box, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(box);
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  static void Pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&e);
  }
  static void Click(SDL_Window* box, int button) {
    const std::vector<SDL_Point> centres = ButtonCentres(box);
    // Expects exactly two buttons, Да at index 0 and Нет at 1; the ASSERT leaves only this helper.
    ASSERT_EQ(centres.size(), 2u);
    // A press and its release at the same point, as one click.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(box);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = centres[static_cast<std::size_t>(button)].x;
      e.button.y = centres[static_cast<std::size_t>(button)].y;
      SDL_PushEvent(&e);
    }
  }

  std::unique_ptr<TTimer> Timer;
};

TEST_F(QuestionBox, AnswersTheKeysThePointerAndAController) {
  struct TCase {
    const char* Name;
    std::function<void(SDL_Window*)> Press;
    bool Yes;
  };
  const TCase cases[] = {
      {"Return", [](SDL_Window* b) { Key(b, SDLK_RETURN); }, true},
      {"Escape", [](SDL_Window* b) { Key(b, SDLK_ESCAPE); }, false},
      {"Right, Return", [](SDL_Window* b) { Key(b, SDLK_RIGHT), Key(b, SDLK_RETURN); }, false},
      {"Tab, Left, Return", [](SDL_Window* b) { Key(b, SDLK_TAB), Key(b, SDLK_LEFT), Key(b, SDLK_RETURN); }, true},
      {"Space is ignored", [](SDL_Window* b) { Key(b, SDLK_SPACE), Key(b, SDLK_ESCAPE); }, false},
      {"a repeat is ignored", [](SDL_Window* b) { Key(b, SDLK_RETURN, true), Key(b, SDLK_ESCAPE); }, false},
      {"a click on Да", [](SDL_Window* b) { Click(b, 0); }, true},
      {"a click on Нет", [](SDL_Window* b) { Key(b, SDLK_TAB), Click(b, 1); }, false},
      {"A", [](SDL_Window*) { Pad(SDL_CONTROLLER_BUTTON_A); }, true},
      {"the D-pad's right, A", [](SDL_Window*) {
         Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Pad(SDL_CONTROLLER_BUTTON_A); }, false},
      {"B", [](SDL_Window*) { Pad(SDL_CONTROLLER_BUTTON_B); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case asks afresh; the box must close and a case must not end the application.
    EXPECT_EQ(Ask(c.Press), c.Yes);
    EXPECT_EQ(BoxWindow(), nullptr) << "the box stayed";
    EXPECT_FALSE(App->Terminated());
  }
}

// The box is told to its watchers as every box is; a quit answers no and goes on.
TEST_F(QuestionBox, WatchersAreToldAndAQuitAnswersNo) {
  std::vector<std::string> told;
  const TMessageBoxWatch watch([&](const std::string& text, const std::string& caption) {
    told.push_back(caption + ": " + text);
  });
  EXPECT_FALSE(Ask([](SDL_Window* b) { Key(b, SDLK_ESCAPE); }));
  EXPECT_EQ(told, std::vector<std::string>{"Вопрос: Вася хочет сыграть. Принять?"});

  // A quit answers no without ending the application.
  EXPECT_FALSE(Ask([](SDL_Window*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }));
  // The quit is only peeked at, so it stays queued for the main loop.
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);

  // A test's own answer in place of the box.
  SetQuestionHandler([](const std::string&, const std::string&) { return true; });
  EXPECT_TRUE(AskYesNo("?", Caption));
  // Three notices: the two real boxes and the one the handler answered, which watchers are told of
  // as well.
  EXPECT_EQ(told.size(), 3u);
  // Resets the handler so later tests get the real box again.
  SetQuestionHandler({});
}

}  // namespace

}  // namespace kravelon
