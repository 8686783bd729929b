// The committed assets are what the generator writes and what it meant to draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Formats.h"
#include "tools/assetgen/Text.h"

namespace kravelon {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<char>> FilesUnder(const fs::path& root) {
  std::map<std::string, std::vector<char>> files;
  for (const char* folder : {"Images", "Sounds", "Icons"}) {
    if (!fs::is_directory(root / folder)) continue;
    // Language folders (Images/en/) included.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[std::string(folder) + "/" + entry.path().lexically_relative(root / folder).string()] = {
          std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return files;
}

TEST(AssetGenerator, ReproducesTheCommittedFilesByteForByte) {
  fs::path out = fs::temp_directory_path() / ("kravelon-assets-" + std::to_string(getpid()));
  fs::remove_all(out);
  std::string command = std::string("\"") + KRAVELON_ASSETGEN + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  auto fresh = FilesUnder(out);
  auto committed = FilesUnder(KRAVELON_ASSET_DIR);
  fs::remove_all(out);
  ASSERT_FALSE(committed.empty());
  for (const auto& [name, bytes] : committed) {
    auto it = fresh.find(name);
    ASSERT_NE(it, fresh.end()) << name << " is not written by the generator";
    EXPECT_TRUE(it->second == bytes) << name << " differs from a fresh run";
  }
  for (const auto& [name, bytes] : fresh)
    EXPECT_TRUE(committed.count(name)) << name << " is written but not committed";
}

TEST(ExplosionMask, KeepsItsShapeThroughJpegAndTheGamesThreshold) {
  // The game turns the decoded mask black and white at 0x808080 (blue high, red low);
  // compression must not move a single pixel across that line.
  assetgen::Raster meant = assetgen::ExplosionPictures().mask;
  assetgen::Raster decoded = assetgen::DecodeJpeg(
      assetgen::ReadFile(fs::path(KRAVELON_ASSET_DIR) / "Images" / "ExplosionMask.jpg"));
  ASSERT_EQ(decoded.Width(), meant.Width());
  ASSERT_EQ(decoded.Height(), meant.Height());
  int moved = 0;
  for (int y = 0; y < meant.Height(); ++y)
    for (int x = 0; x < meant.Width(); ++x) {
      auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
      assetgen::Rgb c = decoded.Get(x, y);
      bool white = ((byte(c.b) << 16) | (byte(c.g) << 8) | byte(c.r)) > 0x808080;
      moved += white != (meant.Get(x, y).r > 0.5f);
    }
  EXPECT_EQ(moved, 0);
}

// The words of every language's pictures fit their places: each title strip label between the
// brass anchors either side of it (at 118 and 274, 402 and 594, 4 pixels wide), with its outline
// and a gap; the about picture's title and subtitle inside its frame. A letter the fonts lack
// throws instead.
TEST(PictureWords, FitTheirPlacesInEveryLanguage) {
  std::vector<const assetgen::PictureWords*> languages{&assetgen::kRussianWords};
  for (const assetgen::PictureWords& words : assetgen::kTranslatedWords) languages.push_back(&words);
  for (const assetgen::PictureWords* words : languages) {
    SCOPED_TRACE(words->folder);
    auto width = [](assetgen::Face face, float size, const char* text, float tracking = 0) {
      return assetgen::RenderText(face, size, text, tracking).advance;
    };
    constexpr int Gap = 4, Outline = 2;
    EXPECT_LE(width(assetgen::Face::SansBold, 16, words->ownFleet) / 2 + Outline + Gap, 196 - 122);
    EXPECT_LE(width(assetgen::Face::SansBold, 16, words->enemyFleet) / 2 + Outline + Gap, 498 - 406);
    EXPECT_LE(width(assetgen::Face::SerifBold, 96, words->title, 6), 696 - 2 * 24);
    EXPECT_LE(width(assetgen::Face::SansBold, 17, words->subtitle, 6), 696 - 2 * 24);
    for (const char* point : words->compass) EXPECT_GT(width(assetgen::Face::SerifBold, 15, point), 0);
  }
  EXPECT_THROW(assetgen::RenderText(assetgen::Face::SansBold, 16, "\xE4\xB8\xAD"), std::runtime_error);
}

}  // namespace

}  // namespace kravelon
