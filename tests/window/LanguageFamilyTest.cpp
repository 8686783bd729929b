// The game started with --lang in one language of each script it writes besides Russian and
// English: Ukrainian (Cyrillic with its own letters) and Polish (Latin with accents); and German
// chosen by the locale alone. Its first
// console lines, a menu as the voice reads it item by item, the voice's language and a box are that
// language's, and the about picture is its own twin.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SsipStandIn.h"
#include "tests/window/RunningGame.h"

namespace kravelon {

using namespace std::chrono_literals;

namespace {

struct TFamily {
  const char* Code;
  const char* Locale;      // LANG, chosen by itself; nullptr: --lang Code under a Russian locale
  const char* Version;     // the console's first line
  const char* Picture;     // its second: the about picture, from the language's folder
  const char* Ready;       // the line once the player may place the ships
  const char* MenuItems[3];  // the main menu's first three items as the voice says them
  const char* Voice;       // the language the voice is asked for
  const char* Caption;     // F1's box's caption
  const char* KeysFirst;   // and its first line
  friend void PrintTo(const TFamily& f, std::ostream* out) { *out << f.Code; }
};

class LanguageFamilies : public ::testing::TestWithParam<TFamily> {
 protected:
  TXServer X;
  TSsipStandIn Daemon;
};

TEST_P(LanguageFamilies, TheConsoleAMenuTheVoiceAndABoxSpeakTheLanguage) {
  const TFamily& f = GetParam();
  std::vector<std::string> arguments{"--speak"};
  if (!f.Locale) arguments.insert(arguments.end(), {"--lang", f.Code});
  TGameProcess game(&X, {.Environment = {std::string("LANG=") + (f.Locale ? f.Locale : "ru_RU.UTF-8"),
                                         "SPEECHD_ADDRESS=" + Daemon.Address()},
                         .Arguments = arguments});
  ASSERT_TRUE(game.WaitForLine(std::string("Game: ") + f.Ready, 20s)) << game.Stderr();
  ASSERT_TRUE(X.WaitForWindow(MainCaption, 5s));
  std::this_thread::sleep_for(300ms);

  const auto lines = game.ConsoleLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], f.Version);
  EXPECT_EQ(lines[1], f.Picture);

  // The main menu, its first three items read one by one as the highlight reaches them.
  X.Key("Escape");
  std::this_thread::sleep_for(300ms);
  const char* keys[] = {"Home", "Down", "Down"};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    X.Key(keys[i]);
    const bool said = Daemon.WaitForSpoken(f.MenuItems[i]);
    std::string heard;
    for (const TSpokenText& text : Daemon.Spoken()) heard += "\n  " + text.Text;
    ASSERT_TRUE(said) << "never said: " << f.MenuItems[i] << "; said:" << heard;
  }
  for (const TSpokenText& said : Daemon.Spoken()) EXPECT_EQ(said.Language, f.Voice) << said.Text;
  X.Key("Escape");
  std::this_thread::sleep_for(300ms);

  X.Key("F1");
  ASSERT_TRUE(X.WaitForWindow(f.Caption, 5s)) << "no box named " << f.Caption;
  const auto box = game.BoxLines();
  ASSERT_FALSE(box.empty());
  // The box breaks its lines as "\r\n"; its echo splits them at the "\n".
  std::string first = box.front();
  if (first.ends_with('\r')) first.pop_back();
  EXPECT_EQ(first, f.KeysFirst);
  X.Key("Return");
  const auto until = std::chrono::steady_clock::now() + 3s;
  while (X.FindWindow(f.Caption) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(X.FindWindow(f.Caption));
}

INSTANTIATE_TEST_SUITE_P(
    EachScript, LanguageFamilies,
    ::testing::Values(
        TFamily{"uk", nullptr, "Кравелон, версія 1.2",
                "Paint: Завантажено зображення формату JPEG: Images/uk/About.jpg",
                "Гравець розставляє кораблі...", {"Нова гра", "Розставити", "Звук, увімкнено"}, "uk",
                "Кравелон", "Стрілки: вибрати сектор"},
        TFamily{"pl", nullptr, "Kravelon, wersja 1.2",
                "Paint: Wczytano obraz JPEG: Images/pl/About.jpg", "Gracz rozstawia statki...",
                {"Nowa gra", "Rozstaw", "Dźwięk, opcja włączona"}, "pl", "Kravelon", "Strzałki: wybierz pole"},
        // A German locale, and no --lang: German, no longer English.
        TFamily{"de", "de_DE.UTF-8", "Kravelon Version 1.2",
                "Paint: JPEG-Bild geladen: Images/de/About.jpg",
                "Der Spieler stellt seine Schiffe auf...", {"Neues Spiel", "Aufstellen", "Ton, ein"},
                "de", "Kravelon", "Pfeiltasten: Feld wählen"}),
    [](const ::testing::TestParamInfo<TFamily>& info) { return std::string(info.param.Code); });

}  // namespace

}  // namespace kravelon
