/*
 * Runs a private Xvfb server and a copy of the game for the window tests. TXServer starts Xvfb and
 * connects to it. It sends fake key, button and pointer events through XTest and counts each press
 * and release in Sent. It also reads the screen into TScreenshot and lists top-level windows by
 * name. TGameProcess copies the built game and its assets into Dir, changes them as TOptions asks,
 * and runs the game with stdout and stderr sent to files there. Tests learn what the game did by
 * rereading those files in polling loops, and WaitForRest matches the game's rest lines against
 * the inputs sent since it started.
 */
#include "tests/window/XHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kravelon {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Returns the whole file as bytes. A file that cannot be opened gives an empty string, so a reader
// that runs before the game has written anything simply sees no lines.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Non-blocking reap that is true only once the child has ended. A normal exit gives its code and a
// death by signal gives 128 plus the signal, e.g. 137 for SIGKILL (9).
bool ProcessExited(pid_t pid, int* status) {
  int st = 0;
  pid_t r = waitpid(pid, &st, WNOHANG);
  if (r == pid) {
    if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return true;
  }
  return false;
}

// The harness walks windows of programs that may end at any moment; a window gone between the
// listing and the question is no failure, anything else still ends the test loudly.
int ToleratingGoneWindows(Display* dpy, XErrorEvent* error) {
  // Returning 0 lets Xlib carry on, so the interrupted request just reports failure to its caller,
  // as XGetWindowAttributes does in Windows().
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[256];
  XGetErrorText(dpy, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
  std::abort();
}

// Asks for _NET_WM_NAME as UTF-8 first, which keeps Cyrillic captions such as the box's intact,
// and falls back to WM_NAME. XGetWindowProperty counts the length 1024 in 32-bit units, so up to
// 4096 bytes.
std::string WindowName(Display* dpy, Window w) {
  XTextProperty prop;
  std::string name;
  Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return name;
  }
  if (XGetWMName(dpy, w, &prop) && prop.value) {
    name.assign(reinterpret_cast<char*>(prop.value), prop.nitems);
    XFree(prop.value);
  }
  return name;
}

}  // namespace

// Copies row by row because the surface's pitch may be wider than Width * 3. Returns false when
// the surface cannot be made or the PNG cannot be written.
bool TScreenshot::Save(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  for (int y = 0; y < Height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                Rgb.data() + static_cast<std::size_t>(y) * Width * 3,
                static_cast<std::size_t>(Width) * 3);
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// -displayfd makes Xvfb pick a free display number and write it, followed by a newline, to the
// given descriptor. The parent reads that number to build Name, such as ":1".
TXServer::TXServer(int width, int height) : Width(width), Height(height) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  Pid = fork();
  if (Pid == 0) {
    close(fds[0]);
    // Xvfb's own output is discarded so it does not mix into the test log.
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only when Xvfb cannot be run; the write end then closes with nothing written, so the
    // parent reads no number and throws.
    _exit(127);
  }
  // The parent closes its write end so that read sees end of file if Xvfb dies before writing,
  // instead of blocking forever.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  Name = ":" + number;
  Dpy = XOpenDisplay(Name.c_str());
  if (!Dpy) throw std::runtime_error("cannot connect to " + Name);
  // The handler is installed for the whole process, so it governs every later X error of every
  // connection.
  XSetErrorHandler(ToleratingGoneWindows);
}

TXServer::~TXServer() { Kill(); }

// Can be called more than once: Dpy and Pid are cleared, so the destructor does nothing after an
// explicit Kill, as in the lost-display test.
void TXServer::Kill() {
  if (Dpy) XCloseDisplay(Dpy);
  Dpy = nullptr;
  if (Pid > 0) {
    kill(Pid, SIGTERM);
    // Blocks until Xvfb has gone, so the display is really lost by the time Kill returns.
    waitpid(Pid, nullptr, 0);
  }
  Pid = -1;
}

// A negative width or height reaches to the screen's right or bottom edge. XSync first makes the
// server handle every request already sent.
TScreenshot TXServer::Shot(int x, int y, int width, int height) {
  if (width < 0) width = Width - x;
  if (height < 0) height = Height - y;
  XSync(Dpy, False);
  XImage* image = XGetImage(Dpy, DefaultRootWindow(Dpy), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  TScreenshot shot;
  // A failed grab yields an empty shot with width and height 0.
  if (!image) return shot;
  shot.Width = width;
  shot.Height = height;
  shot.Rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // Each pixel is split as 0xRRGGBB, e.g. 0xFF8000 gives 255, 128, 0, which matches the 24-bit
      // depth the server was started with.
      unsigned long p = XGetPixel(image, i, j);
      std::size_t k = (static_cast<std::size_t>(j) * width + i) * 3;
      shot.Rgb[k] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
      shot.Rgb[k + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
      shot.Rgb[k + 2] = static_cast<std::uint8_t>(p & 0xFF);
    }
  }
  XDestroyImage(image);
  return shot;
}

void TXServer::MoveTo(int x, int y) {
  XTestFakeMotionEvent(Dpy, 0, x, y, CurrentTime);
  XSync(Dpy, False);
}

// Counts two inputs, press and release. XSync after each, and the 20 ms between them, make the
// game see a separate press and release.
void TXServer::Click(int button) {
  Sent += 2;
  XTestFakeButtonEvent(Dpy, static_cast<unsigned>(button), True, CurrentTime);
  XSync(Dpy, False);
  std::this_thread::sleep_for(20ms);
  XTestFakeButtonEvent(Dpy, static_cast<unsigned>(button), False, CurrentTime);
  XSync(Dpy, False);
}

void TXServer::ClickAt(int x, int y, int button) {
  MoveTo(x, y);
  // Gives the pointer motion time to reach the game before the button goes down.
  std::this_thread::sleep_for(30ms);
  Click(button);
}

void TXServer::Key(const char* keysym) {
  KeyCode code = XKeysymToKeycode(Dpy, XStringToKeysym(keysym));
  Sent += 2;
  XTestFakeKeyEvent(Dpy, code, True, CurrentTime);
  XSync(Dpy, False);
  std::this_thread::sleep_for(20ms);
  XTestFakeKeyEvent(Dpy, code, False, CurrentTime);
  XSync(Dpy, False);
}

// Counts one input. The key stays down or up until the next Hold, which lets Ctrl+S be built from
// Hold, Key and Hold.
void TXServer::Hold(const char* keysym, bool down) {
  ++Sent;
  XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, XStringToKeysym(keysym)), down ? True : False,
                    CurrentTime);
  XSync(Dpy, False);
}

void TXServer::Move(Window id, int x, int y) {
  XMoveWindow(Dpy, id, x, y);
  XSync(Dpy, False);
}

// The window is raised before it is focused, so it is both on top and receiving keys.
void TXServer::Focus(Window id) {
  XRaiseWindow(Dpy, id);
  XSetInputFocus(Dpy, id, RevertToParent, CurrentTime);
  XSync(Dpy, False);
}

// Lists only direct children of the root, with frames in screen coordinates and Right and Bottom
// exclusive. A window that is gone before its attributes are read is left out.
std::vector<TXServer::TWindowInfo> TXServer::Windows() {
  std::vector<TWindowInfo> result;
  Window root = DefaultRootWindow(Dpy), parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(Dpy, root, &root, &parent, &children, &count)) return result;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(Dpy, children[i], &a)) continue;
    TWindowInfo info;
    info.Id = children[i];
    info.Name = WindowName(Dpy, children[i]);
    info.Frame = {a.x, a.y, a.x + a.width, a.y + a.height};
    // IsViewable also needs every ancestor mapped, so this checks that the window can be seen, not
    // merely that it was mapped.
    info.Mapped = a.map_state == IsViewable;
    result.push_back(info);
  }
  if (children) XFree(children);
  return result;
}

// Returns the first mapped window whose name equals `name` exactly; unmapped windows with the same
// name are passed over.
std::optional<TXServer::TWindowInfo> TXServer::FindWindow(const std::string& name) {
  for (const auto& w : Windows()) {
    if (w.Mapped && w.Name == name) return w;
  }
  return std::nullopt;
}

// Polls every 25 ms; a zero time-out returns nothing without looking.
std::optional<TXServer::TWindowInfo> TXServer::WaitForWindow(const std::string& name,
                                                             std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (auto w = FindWindow(name)) return w;
    std::this_thread::sleep_for(25ms);
  }
  return std::nullopt;
}

// The folder is fixed when the harness is compiled, through KRAVELON_BUILD_DIR.
std::string GameBuildFolder() { return KRAVELON_BUILD_DIR; }

// InputsBefore records the inputs sent before this game started, so WaitForRest only counts inputs
// meant for this game; it is 0 without a server.
TGameProcess::TGameProcess(const TXServer* server, TOptions options)
    : Server(server), InputsBefore(server ? server->Inputs() : 0) {
  const fs::path build = GameBuildFolder();
  // A given Executable runs as installed: nothing is copied into Dir, and the game starts with Dir
  // as its working directory.
  const bool installed = !options.Executable.empty();
  if (!installed) fs::copy_file(build / "kravelon", fs::path(Dir) / "kravelon");
  if (!installed && options.WithImages) {
    fs::copy(build / "Images", fs::path(Dir) / "Images", fs::copy_options::recursive);
    if (!options.WithCursor) fs::remove(fs::path(Dir) / "Images" / "CURSOR.CUR");
    if (!options.RemovedImage.empty()) fs::remove(fs::path(Dir) / "Images" / options.RemovedImage);
    if (!options.DamagedImage.empty()) {
      const std::string path = Dir + "Images/" + options.DamagedImage;
      std::string bytes = ReadAll(path);
      // XORs the middle byte with a fixed mask, leaving the file's size and start unchanged.
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
      std::ofstream(path, std::ios::binary) << bytes;
    }
  }
  if (!installed && options.WithSounds) {
    fs::copy(build / "Sounds", fs::path(Dir) / "Sounds", fs::copy_options::recursive);
  }
  if (!installed && options.WithCatalogues) {
    fs::copy(build / "locale", fs::path(Dir) / "locale", fs::copy_options::recursive);
    if (options.TruncatedCatalogue) {
      const fs::path mo = fs::path(Dir) / "locale/en/LC_MESSAGES/kravelon.mo";
      // Halves the English catalogue's file size.
      fs::resize_file(mo, fs::file_size(mo) / 2);
    }
  }
  // Removes whatever was copied at that path and puts an empty directory in its place.
  if (!installed && !options.FolderInPlaceOf.empty()) {
    fs::remove(fs::path(Dir) / options.FolderInPlaceOf);
    fs::create_directory(fs::path(Dir) / options.FolderInPlaceOf);
  }
  Player = options.Player.empty() ? Dir + "player/" : options.Player;
  // Adds a trailing slash, because "home" and the XDG folder names are appended directly to
  // Player.
  if (!Player.ends_with('/')) Player += '/';
  fs::create_directories(Player + "home");
  const std::string exe = installed ? options.Executable : Dir + "kravelon";
  // argv is built before fork; its pointers point into exe and options.Arguments, which stay alive
  // until execv in the child.
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const auto& a : options.Arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Pid = fork();
  if (Pid == 0) {
    // The game's stdout and stderr go to files in Dir, which ConsoleLines, Rests, BoxLines and
    // Stderr reread.
    int out = open((Dir + "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((Dir + "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    // Clearing these keeps SDL on X11, using the DISPLAY set next.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    if (options.WithDisplay && server) {
      setenv("DISPLAY", server->DisplayName().c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
    setenv("KRAVELON_ECHO_CONSOLE", "1", 1);
    // The game's own language unless a test asks for another: the machine's locale must not
    // change what the tests read.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    // HOME and the XDG folders point under Player, so the game's settings and state stay in the
    // test's folder.
    setenv("HOME", (Player + "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Player + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Player + "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (Player + "state").c_str(), 1);
    // Applied after the settings above so a test can override them, e.g. "LANG=de_DE.UTF-8" after
    // the locale was cleared.
    for (const std::string& setting : options.Environment) {
      const auto equals = setting.find('=');
      setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    // DiskAudio writes the game's audio to audio.raw in Dir; otherwise the dummy driver needs no
    // sound device.
    if (options.DiskAudio) {
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", (Dir + "audio.raw").c_str(), 1);
    } else {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Exits with 126 if Dir cannot be entered and 127 if the game cannot be run; WaitForExit
    // reports these as the status.
    if (installed && chdir(Dir.c_str()) != 0) _exit(126);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
}

TGameProcess::~TGameProcess() {
  // A game that has not been reaped is killed outright and then reaped, so no game outlives its
  // test.
  if (Pid > 0 && !Exited) {
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
  }
}

namespace {

// These prefixes split stdout three ways: box lines go to BoxLines, rest lines to Rests, and
// everything else to ConsoleLines.
constexpr std::string_view BoxTag = "Box: ";
constexpr std::string_view RestTag = "@ready ";

}  // namespace

// Rereads the whole file on each call. A last line that is still being written comes back as far
// as it goes.
std::vector<std::string> TGameProcess::ConsoleLines() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(Dir + "stdout.txt"));
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with(BoxTag) && !line.starts_with(RestTag)) lines.push_back(line);
  return lines;
}

// Each rest line holds a name and a count, e.g. "@ready turn 6" gives ("turn", 6); a line that
// does not parse as both is skipped.
std::vector<std::pair<std::string, unsigned>> TGameProcess::Rests() const {
  std::vector<std::pair<std::string, unsigned>> rests;
  std::istringstream in(ReadAll(Dir + "stdout.txt"));
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(RestTag)) continue;
    std::istringstream rest(line.substr(RestTag.size()));
    std::string what;
    unsigned inputs = 0;
    if (rest >> what >> inputs) rests.emplace_back(what, inputs);
  }
  return rests;
}

// Needs a rest that has taken at least the inputs sent since this game started. With 8 sent and
// rests ("turn", 6) then ("menu", 8), any name gives "menu". The file is checked once even with a
// zero time-out, and a time-out returns the empty string.
std::string TGameProcess::WaitForRest(std::chrono::milliseconds timeout,
                                      const std::string& what) const {
  const unsigned inputs = Server ? Server->Inputs() - InputsBefore : 0;
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    for (const auto& [rest, taken] : Rests())
      if (taken >= inputs && (what.empty() || rest == what)) return rest;
    if (std::chrono::steady_clock::now() >= until) return "";
    std::this_thread::sleep_for(10ms);
  }
}

std::vector<std::string> TGameProcess::BoxLines() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(Dir + "stdout.txt"));
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(BoxTag)) lines.push_back(line.substr(BoxTag.size()));
  return lines;
}

// Matches whole lines exactly: a line that differs in any character, such as a trailing space,
// never matches.
bool TGameProcess::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) const {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    for (const auto& l : ConsoleLines()) {
      if (l == line) return true;
    }
    std::this_thread::sleep_for(25ms);
  }
  return false;
}

std::optional<int> TGameProcess::WaitForExit(std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (ProcessExited(Pid, &status)) {
      // Exited stops Signal and the destructor from sending to a pid that has been reaped and
      // could be reused.
      Exited = true;
      return status;
    }
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

std::string TGameProcess::Stderr() const { return ReadAll(Dir + "stderr.txt"); }

void TGameProcess::Terminate() { Signal(SIGTERM); }

void TGameProcess::Signal(int signal) {
  // Does nothing once the game has been reaped, or if Pid is not positive.
  if (Pid > 0 && !Exited) kill(Pid, signal);
}

}  // namespace kravelon
