/*
 * Writes test pictures to disk and builds the painter fixture each media test starts from.
 * WriteJpeg encodes through libjpeg one RGB scanline at a time, and WriteBmp lays out an
 * uncompressed 24-bit bitmap byte by byte; both ask `pixel(x, y)` for every pixel. SetUp creates
 * the Images folder, silences pauses, then builds the window, console, engine and painter in that
 * order and routes the console's redraw requests to the painter. TearDown destroys them in reverse
 * order, painter first, and restores the default sleeper.
 */
#include "tests/unit/media/PaintFixture.h"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Toolkit/Pause.h"

namespace kravelon {

// Pixels are packed R, G, B to match `input_components = 3` and `JCS_RGB`; libjpeg needs the
// colour space set before `jpeg_set_defaults`, which reads it.
void WriteJpeg(const std::string& path, int width, int height,
               const std::function<TColor(int, int)>& pixel, int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // ASSERT_NE in a void function returns at once on failure, so nothing below runs without an open
  // file.
  ASSERT_NE(file, nullptr) << path;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One scanline buffer of width × 3 bytes, refilled for each row.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      TColor c = pixel(x, y);
      row[3 * x] = c.R;
      row[3 * x + 1] = c.G;
      row[3 * x + 2] = c.B;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

void WriteBmp(const std::string& path, int width, int height,
              const std::function<TColor(int, int)>& pixel) {
  // Each bitmap row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded to
  // 16.
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * height);
  // 54 bytes is the 14-byte file header plus the 40-byte info header; the pixel data follows at
  // offset 54.
  std::vector<std::uint8_t> bytes(54 + dataSize, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  // One colour plane, 24 bits per pixel; the zeroed fields leave the data uncompressed.
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < height; ++y) {
    // A positive height means rows are stored bottom-up, so picture row 0 goes into the last
    // stored row.
    std::uint8_t* row = bytes.data() + 54 + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      TColor c = pixel(x, y);
      // Bitmap pixels are stored blue, green, red.
      row[3 * x] = c.B;
      row[3 * x + 1] = c.G;
      row[3 * x + 2] = c.R;
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<TBitmap> SolidPicture(int width, int height, TColor color) {
  auto picture = std::make_unique<TBitmap>(width, height);
  picture->Canvas.BrushColor = color;
  picture->Canvas.FillRect({0, 0, width, height});
  return picture;
}

void PaintFixture::SetUp() {
  ToolkitFixture::SetUp();
  std::filesystem::create_directory(Folder + "Images");
  // A sleeper that does nothing, so pauses between animation frames do not hold the tests up.
  SetSleeper([](int) {});
  Window = std::make_unique<TForm>("test", 696, 488);
  Console = std::make_unique<TConsol>();
  GameEngine = std::make_unique<TGameEngine>();
  // The painter is given the window, engine, console and `Shown`, which is why TearDown destroys
  // it before any of them.
  Painter = std::make_unique<TPaint>(*Window, "1.2", *GameEngine, *Console, Shown);
  Console->OnRedraw = [this] { Painter->Redraw(); };
}

void PaintFixture::TearDown() {
  Painter.reset();
  GameEngine.reset();
  Console.reset();
  Window.reset();
  // An empty function puts the default sleeper back for later tests.
  SetSleeper({});
  ToolkitFixture::TearDown();
}

}  // namespace kravelon
