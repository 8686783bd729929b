// Every file the game loads: present, decodable, of the size its drawing code assumes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/JpegFile.h"

namespace kravelon {

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = KRAVELON_ASSET_DIR;

// Reads the whole file as raw bytes for the header and byte-sum checks. A file that cannot be
// opened gives an empty vector, not an error, so the callers' size or sum checks are what reject
// it.
std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// EXPECT, not ASSERT: a file that fails to decode is reported by its name, and the caller still
// runs its own size checks on the returned picture.
TRgbPicture LoadJpeg(const std::string& name) {
  TRgbPicture p;
  EXPECT_TRUE(ReadJpegFile(kAssets / "Images" / name, p)) << name;
  return p;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The surface is owned so that it is freed on every exit, including an ASSERT that returns early.
// A failed load leaves a null pointer, which the caller tests before reading SDL_GetError.
SurfacePtr LoadBmp(const std::string& name) {
  return {SDL_LoadBMP((kAssets / "Images" / name).c_str()), SDL_FreeSurface};
}

// The game's mask rule: blue, green, red as one number, black up to 0x808080.
bool MaskIsWhite(const uint8_t* rgb) {
  // Blue is the high byte, so it dominates the comparison. Blue 0x81 with green and red 0 gives
  // 0x810000, which is white. Grey 0x80, 0x80, 0x80 gives exactly 0x808080, which is still black.
  uint32_t v = (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
  return v > 0x808080;
}

// One expected picture: its name under Images and the pixel size the drawing code assumes. PrintTo
// makes gtest print the name instead of the struct's raw bytes.
struct JpegCase {
  const char* name;
  int width, height;
  friend void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }
};

class JpegFiles : public testing::TestWithParam<JpegCase> {};

// Each listed picture must decode and match its width and height exactly.
TEST_P(JpegFiles, DecodeStrictlyAtTheirSize) {
  TRgbPicture p = LoadJpeg(GetParam().name);
  EXPECT_EQ(p.Width, GetParam().width);
  EXPECT_EQ(p.Height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Images, JpegFiles,
    testing::Values(JpegCase{"About.jpg", 696, 488}, JpegCase{"Ship.jpg", 32, 32},
                    JpegCase{"Shipoff.jpg", 32, 32}, JpegCase{"Empty.jpg", 32, 32},
                    JpegCase{"Miss.jpg", 32, 32}, JpegCase{"Sunk.jpg", 32, 32},
                    JpegCase{"Revealed.jpg", 32, 32}, JpegCase{"Backround.jpg", 696, 488},
                    JpegCase{"Consol.jpg", 688, 128}, JpegCase{"MenuBar.jpg", 256, 64},
                    JpegCase{"MenuSelected.jpg", 256, 64}, JpegCase{"Title.jpg", 696, 32},
                    JpegCase{"Win.jpg", 696, 488}, JpegCase{"Active.jpg", 128, 128},
                    JpegCase{"Explosion.jpg", 256, 256}, JpegCase{"ExplosionMask.jpg", 256, 256}),
    [](const testing::TestParamInfo<JpegCase>& info) {
      // Test names lose everything from the first dot, so "About.jpg" becomes About. A language
      // folder's slash is dropped too, so "en/About.jpg" would become enAbout.
      std::string n = info.param.name;
      n = n.substr(0, n.find('.'));
      if (const auto slash = n.find('/'); slash != std::string::npos) n.erase(slash, 1);
      return n;
    });

// Every language the build ships ("en,uk,…") has its twins of the pictures with words, of the
// Russian ones' sizes, and each about picture adds up to the sum the game checks.
TEST(PicturesWithWords, HaveTheirTwinInEveryLanguageTheBuildShips) {
  // The two pictures with words in the root Images folder come first, and each shipped language
  // then adds its own pair under its code's folder.
  std::vector<std::string> names{"About.jpg", "Title.jpg"};
  const std::string built = KRAVELON_TRANSLATIONS;
  for (std::size_t start = 0; start < built.size();) {
    // Splits on commas. For "en,uk" the first find returns 2, giving "en", and start moves to 3.
    // The next find returns npos, which is clamped to the size 5, giving "uk", and start becomes
    // 6, which ends the loop.
    const std::size_t end = std::min(built.find(',', start), built.size());
    const std::string code = built.substr(start, end - start);
    names.push_back(code + "/About.jpg");
    names.push_back(code + "/Title.jpg");
    start = end + 1;
  }
  // An empty translation list never enters the loop and leaves only the two Russian names, which
  // fails here.
  ASSERT_GT(names.size(), 2u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const TRgbPicture p = LoadJpeg(name);
    const bool about = name.ends_with("About.jpg");
    EXPECT_EQ(p.Width, 696);
    EXPECT_EQ(p.Height, about ? 488 : 32);
    if (!about) continue;
    // The sum is taken over the compressed file's bytes, not the decoded pixels, so any
    // re-encoding changes it even when the picture looks the same. Every about picture in every
    // language must reach the same total.
    uint64_t sum = 0;
    for (uint8_t b : ReadAll(kAssets / "Images" / name)) sum += b;
    EXPECT_EQ(sum, 25902023u);
  }
}

// A colour-blind player, or a greyscale screen, tells the cells apart by light and shape: each
// pair of cell pictures differs in grey levels, and still does with each picture's mean
// brightness taken out, so that no pair differs by being lighter or darker alone.
TEST(CellTiles, TellApartInGreyByShape) {
  const char* names[] = {"Empty.jpg", "Ship.jpg", "Miss.jpg", "Shipoff.jpg", "Sunk.jpg", "Revealed.jpg"};
  std::vector<std::vector<float>> grey, shape;
  for (const char* name : names) {
    TRgbPicture p = LoadJpeg(name);
    // Every tile is 32 by 32, so each vector below has 1024 entries and meanDifference walks two
    // of them with one index.
    ASSERT_EQ(p.Width * p.Height, 32 * 32) << name;
    std::vector<float> g;
    for (int i = 0; i < p.Width * p.Height; ++i)
      g.push_back(0.3f * p.Rgb[i * 3] + 0.59f * p.Rgb[i * 3 + 1] + 0.11f * p.Rgb[i * 3 + 2]);
    float mean = 0;
    for (float v : g) mean += v / static_cast<float>(g.size());
    std::vector<float> centred;
    // Taking out the mean leaves only the pattern. A tile equal to another plus a constant 30 grey
    // levels would pass the first check with a difference of 30, but gives 0 here.
    for (float v : g) centred.push_back(v - mean);
    grey.push_back(g);
    shape.push_back(centred);
  }
  // Mean absolute difference per pixel, in grey levels.
  auto meanDifference = [](const std::vector<float>& a, const std::vector<float>& b) {
    float diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff += std::fabs(a[i] - b[i]);
    return diff / static_cast<float>(a.size());
  };
  // Each of the 15 unordered pairs of the six tiles is checked once.
  for (std::size_t a = 0; a < grey.size(); ++a)
    for (std::size_t b = a + 1; b < grey.size(); ++b) {
      SCOPED_TRACE(std::string(names[a]) + " vs " + names[b]);
      EXPECT_GT(meanDifference(grey[a], grey[b]), 20.0f);
      EXPECT_GT(meanDifference(shape[a], shape[b]), 25.0f);
    }
}

TEST(ExplosionSheet, EveryFrameHasFireAndATransparentCorner) {
  TRgbPicture sheet = LoadJpeg("Explosion.jpg"), mask = LoadJpeg("ExplosionMask.jpg");
  ASSERT_EQ(sheet.Width, 256);
  ASSERT_EQ(mask.Width, 256);
  for (int n = 0; n < 20; ++n) {
    // The sheet holds 20 frames of 48 by 64 pixels, five to a row. Frame 7 starts at x 96, y 64.
    // Five frames span 240 of the 256 columns, and four rows fill the 256 rows.
    int ox = 48 * (n % 5), oy = 64 * (n / 5);
    // The frame's bottom-left pixel becomes its transparent colour: it must be background.
    EXPECT_FALSE(MaskIsWhite(mask.At(ox, oy + 63))) << "frame " << n;
    int inside = 0, holes = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 48; ++x) {
        // Only pixels the mask marks as fire count, and each frame needs more than 8 of them.
        if (!MaskIsWhite(mask.At(ox + x, oy + y))) continue;
        ++inside;
        const uint8_t* c = sheet.At(ox + x, oy + y);
        // Pure black inside the fire would be keyed out as a hole.
        if (c[0] == 0 && c[1] == 0 && c[2] == 0) ++holes;
      }
    EXPECT_GT(inside, 8) << "frame " << n;
    EXPECT_EQ(holes, 0) << "frame " << n;
  }
}

TEST(BorderSheet, TwentyFourBitWithAThinOpaqueRim) {
  std::vector<uint8_t> file = ReadAll(kAssets / "Images" / "Border.bmp");
  ASSERT_GT(file.size(), 30u);
  EXPECT_EQ(file[28], 24);  // bits per pixel
  SurfacePtr s = LoadBmp("Border.bmp");
  ASSERT_TRUE(s) << SDL_GetError();
  ASSERT_EQ(s->w, 64);
  ASSERT_EQ(s->h, 64);
  // The surface is converted to RGB24 so each pixel is three bytes in red, green, blue order,
  // whatever the file's own layout.
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
  auto magenta = [&](int x, int y) {
    // Rows are pitch bytes apart, which may be more than three times the width.
    const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
  };
  // The edge pieces are the sheet's middle bands; the boards start 4 pixels in.
  for (int along = 16; along < 48; ++along)
    for (int depth = 4; depth < 32; ++depth) {
      // For along 16 to 47 and depth 4 to 31 every band pixel must be magenta. The left band
      // covers x 4 to 31 at y 16 to 47, and the right band mirrors it at x 32 to 59.
      EXPECT_TRUE(magenta(depth, along)) << "left band at " << depth << "," << along;
      EXPECT_TRUE(magenta(63 - depth, along)) << "right band";
      EXPECT_TRUE(magenta(along, depth)) << "top band";
      EXPECT_TRUE(magenta(along, 63 - depth)) << "bottom band";
    }
  // The outermost pixels at the middle of the left and top edges must not be magenta: they belong
  // to the rim.
  EXPECT_FALSE(magenta(0, 32));
  EXPECT_FALSE(magenta(32, 0));
}

TEST(ReportSheet, TwentyFourBitThreeByThreeCells) {
  std::vector<uint8_t> file = ReadAll(kAssets / "Images" / "Report.bmp");
  ASSERT_GT(file.size(), 30u);
  EXPECT_EQ(file[28], 24);
  SurfacePtr s = LoadBmp("Report.bmp");
  ASSERT_TRUE(s) << SDL_GetError();
  // 48 by 48 gives three cells of 16 pixels each way.
  EXPECT_EQ(s->w, 48);
  EXPECT_EQ(s->h, 48);
}

TEST(Cursor, DecodesWithAlphaAndAimsWhereItIsOpaque) {
  std::vector<uint8_t> file = ReadAll(kAssets / "Images" / "CURSOR.CUR");
  // 6 bytes of header plus the first 16-byte directory entry.
  ASSERT_GE(file.size(), 22u);
  EXPECT_EQ(file[2], 2);  // a cursor, not an icon
  // The hot spot is stored little-endian in the first directory entry: x in bytes 10 and 11, y in
  // bytes 12 and 13.
  int hotX = file[10] | (file[11] << 8), hotY = file[12] | (file[13] << 8);
  ASSERT_LT(hotX, 32);
  ASSERT_LT(hotY, 32);

  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SurfacePtr s(IMG_LoadCUR_RW(rw), SDL_FreeSurface);
  // IMG_LoadCUR_RW is not asked to free the stream, so it is closed here once the surface is
  // decoded.
  SDL_RWclose(rw);
  ASSERT_TRUE(s) << IMG_GetError();
  ASSERT_EQ(s->w, 32);
  ASSERT_EQ(s->h, 32);
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  auto alpha = [&](int x, int y) {
    return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  // The top-left corner is clear and the hot spot is opaque, so a click lands on a visible part of
  // the pointer.
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(hotX, hotY), 255);
  // Counts pixels that are neither fully clear nor fully opaque.
  int partial = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) partial += alpha(x, y) > 0 && alpha(x, y) < 255;
  EXPECT_GT(partial, 0) << "edges are smoothed by alpha";
}

TEST(Icons, OneSquarePictureForEachDesktopSizeWithClearCorners) {
  // The sizes the hicolor theme is installed with.
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    // For example, size 48 loads Icons/kravelon-48.png.
    const fs::path file = kAssets / "Icons" / ("kravelon-" + std::to_string(size) + ".png");
    SurfacePtr s(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, size);
    EXPECT_EQ(s->h, size);
    // This is checked before conversion, since the RGBA32 copy below always has an alpha byte
    // whatever the source had.
    ASSERT_TRUE(SDL_ISPIXELFORMAT_ALPHA(s->format->format));
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    auto alpha = [&](int x, int y) {
      return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // corner takes 0 and size - 1, so all four corners are checked. For size 16 these are (0,0),
    // (15,0), (0,15) and (15,15).
    for (int corner : {0, size - 1}) {
      EXPECT_EQ(alpha(corner, 0), 0);
      EXPECT_EQ(alpha(corner, size - 1), 0);
    }
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
  }
}

struct WavCase {
  const char* name;
  double minSeconds, maxSeconds;
  friend void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }
};

class WavFiles : public testing::TestWithParam<WavCase> {};

TEST_P(WavFiles, AreSixteenBitPcmOfTheirLength) {
  SDL_AudioSpec audio{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  fs::path file = kAssets / "Sounds" / GetParam().name;
  ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &audio, &buffer, &length)) << SDL_GetError();
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, SDL_FreeWAV);
  EXPECT_EQ(audio.format, AUDIO_S16LSB);
  EXPECT_TRUE(audio.freq == 22050 || audio.freq == 44100) << audio.freq;
  // The length is in bytes, and each sample frame takes 2 bytes per channel. 44100 bytes at 44100
  // Hz mono is 0.5 seconds, inside Shot.wav's 0.4 to 0.7.
  double seconds = static_cast<double>(length) / (2.0 * audio.channels * audio.freq);
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
}

INSTANTIATE_TEST_SUITE_P(Sounds, WavFiles,
                         testing::Values(WavCase{"Shot.wav", 0.4, 0.7},
                                         WavCase{"Setup.wav", 0.01, 0.2},
                                         WavCase{"win.wav", 2.0, 4.0}),
                         [](const testing::TestParamInfo<WavCase>& info) {
                           std::string n = info.param.name;
                           // Test names drop the extension, so "win.wav" becomes win.
                           return n.substr(0, n.find('.'));
                         });

TEST(WinTune, LoopsWithoutAClick) {
  SDL_AudioSpec audio{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  fs::path file = kAssets / "Sounds" / "win.wav";
  ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &audio, &buffer, &length)) << SDL_GetError();
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, SDL_FreeWAV);
  // Mono only, so the buffer is one run of samples and s[n - 1] is the very last one.
  ASSERT_EQ(audio.channels, 1);
  const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
  size_t n = length / 2;
  ASSERT_GT(n, 2u);
  // The step from the last sample back to the first is no bigger than steps inside the tune.
  int largest = 0;
  // The int16 values are promoted to int before subtracting, so a step of up to 65535 does not
  // overflow.
  for (size_t i = 1; i < n; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s[0] - s[n - 1]), largest);
  // A silent file would pass the end check with 0, so the tune must move somewhere.
  EXPECT_GT(largest, 0);
}

}  // namespace

}  // namespace kravelon
