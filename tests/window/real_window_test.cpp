// The player in a real SDL window on a virtual X display (Xvfb): the window
// opens on that display, the app runs from its first splash to the home
// screen with the real scenes and pictures, and the picture drawn into the
// window, and from there onto the display's screen, is the home screen with
// the banner. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/register_types.h"
#include "desktop/host/host.h"
#include "desktop/host/standins.h"
#include "desktop/window/frame_loop.h"
#include "desktop/window/window.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The app's clock runs this many times faster than the real one, so that the
// splashes and the loading animation (25 seconds) pass in a few seconds.
constexpr std::int64_t kClockSpeed = 8;
// How long the app may take to reach the home screen, in real time.
constexpr auto kHomeDeadline = std::chrono::seconds(60);

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A virtual X display of 600 x 1000 pixels that writes its screen to a file
// in `frameBufferFolder`. Xvfb picks a free display number itself and
// reports it once it accepts connections; the server is ended with the
// object in every case.
class VirtualDisplay {
 public:
  VirtualDisplay(const fs::path& program, const fs::path& frameBufferFolder, const fs::path& logFile) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
      problem_ = "cannot make a pipe";
      return;
    }
    const std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> arguments = {program.string(), "-displayfd", fd, "-screen", "0", "600x1000x24",
                                          "-nolisten", "tcp", "-fbdir", frameBufferFolder.string()};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
      pid_ = -1;
      problem_ = "cannot start " + program.string();
      ::close(pipeEnds[0]);
      return;
    }
    ReadDisplayNumber(pipeEnds[0]);
    ::close(pipeEnds[0]);
  }

  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!Reaped(Clock::now() + std::chrono::seconds(10))) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty once the display accepts connections.
  const std::string& problem() const { return problem_; }
  std::string name() const { return ":" + number_; }

 private:
  // Xvfb writes the number and a line break when it is ready; the write end
  // closing first means it stopped.
  void ReadDisplayNumber(int fd) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::string text;
    while (text.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        problem_ = "Xvfb did not report a display within 30 s";
        return;
      }
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[32];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got <= 0) {
        problem_ = "Xvfb stopped before it accepted connections";
        return;
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
    number_ = text.substr(0, text.find('\n'));
    if (number_.empty() || number_.find_first_not_of("0123456789") != std::string::npos) {
      problem_ = "Xvfb reported no display number: \"" + text + "\"";
    }
  }

  bool Reaped(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  pid_t pid_ = -1;
  std::string number_;
  std::string problem_;
};

// Points the player at one X display for the test, with nothing in the
// environment that would make SDL choose another video driver, and puts the
// environment back afterwards.
class DisplayEnvironment {
 public:
  explicit DisplayEnvironment(const std::string& display) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      ::unsetenv(name);
    }
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~DisplayEnvironment() {
    ::unsetenv("DISPLAY");
    for (auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  DisplayEnvironment(const DisplayEnvironment&) = delete;
  DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Closes the window (an SDL quit event, as the window's close button sends)
// when the loop is still running at the deadline, so that an app that stops
// drawing cannot hang the test.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
            fired_ = true;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  bool fired() {
    std::lock_guard lock(mutex_);
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

// A pixel of the virtual display's screen, read from the XWD file Xvfb keeps
// it in (a header, a colour table, then rows of 32-bit pixels).
std::optional<std::uint32_t> ScreenPixel(const fs::path& file, int x, int y) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[100];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  auto field = [&](int index) {
    const unsigned char* p = header + index * 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  if (bitsPerPixel != 32 || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width ||
      static_cast<std::uint32_t>(y) >= height) {
    return std::nullopt;
  }
  in.seekg(static_cast<std::streamoff>(headerSize) + colours * 12 + static_cast<std::streamoff>(y) * bytesPerLine +
           x * 4);
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
  // Least significant byte first: blue, green, red.
  return byteOrder == 0 ? (std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0])
                        : (std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3]);
}

bool Near(std::uint32_t pixel, std::uint32_t rgb) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>(pixel >> shift & 0xff), b = static_cast<int>(rgb >> shift & 0xff);
    if (a - b > 3 || b - a > 3) return false;
  }
  return true;
}

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffff);
  return text;
}

// Places on the home screen, in canvas units, and the colour each shows.
struct Sample {
  const char* what;
  int x;
  int y;
  std::uint32_t rgb;
};
const Sample kHomeSamples[] = {
    {"the banner along the top", 530, 20, 0xf4f6f8},
    {"the Add-ons button", 75, 510, 0x00317a},
    {"the Skins button", 465, 610, 0x00317a},
    {"the background between the buttons", 20, 700, 0x0d1a33},
};

// What the test saw of the window while the app ran.
struct Seen {
  int frames = 0;
  std::string videoDriver;
  int windowWidth = 0, windowHeight = 0, windowX = 0, windowY = 0;
  std::uint32_t windowFlags = 0;
  int canvasWidth = 0, canvasHeight = 0;
  bool home = false;
  double homeAfterSeconds = 0;
  std::vector<std::uint32_t> drawn;   // kHomeSamples on the drawn picture
  std::vector<std::uint32_t> screen;  // the same places on the display's screen
  bool screenMatched = false;
};

// Keeps every library loaded so far (the GL driver SDL brought in among
// them) in memory until the process ends. The driver is unloaded when SDL
// closes the display, and the leak checker could then not name it in the
// reports of what it keeps for the life of the process.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

bool AtHome(desktop::Host& host) {
  engine::Runtime& runtime = host.runtime();
  const auto* home = runtime.FindByPath("Canvas/s2");
  const auto* loading = runtime.FindByPath("Canvas/s1");
  return runtime.loadedScene() == 2 && home && home->activeInHierarchy() && loading &&
         !loading->activeInHierarchy() && host.standIns().ads().bannerVisible();
}

TEST(RealWindowTest, OpensOnAVirtualDisplayAndDrawsTheHomeScreen) {
  const auto xvfb = FindProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  // The app starts as in a fresh process, also when this test runs again in
  // the same one.
  app::RegisterTypes(engine::TypeRegistry());
  engine::TypeRegistry().ResetClassWideValues();

  const fs::path folder = fs::temp_directory_path() / ("real_window_test_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "framebuffer");
  struct RemoveFolder {
    fs::path path;
    ~RemoveFolder() { fs::remove_all(path); }
  } removeFolder{folder};

  VirtualDisplay display(*xvfb, folder / "framebuffer", folder / "xvfb.log");
  ASSERT_EQ(display.problem(), "") << std::ifstream(folder / "xvfb.log").rdbuf();
  DisplayEnvironment environment(display.name());
  const fs::path screenFile = folder / "framebuffer/Xvfb_screen0";

  std::ofstream(folder / "settings.toml") << "[folders]\n"
                                          << "data = \"" << (folder / "data").string() << "\"\n"
                                          << "pictures = \"" << (folder / "pictures").string() << "\"\n"
                                          << "[ads]\ninit_delay = 0\nload_delay = 0\n"
                                          << "[consent]\nform_required = false\n";
  std::ostringstream messages;
  window::WindowOptions options;
  options.assetsDir = (fs::path(ADDONS_SOURCE_DIR) / "assets").string();
  options.scenesDir = (fs::path(ADDONS_SOURCE_DIR) / "scenes").string();
  options.configFile = (folder / "settings.toml").string();
  options.dataDir = (folder / "data").string();
  options.language = "en";
  options.scale = 1;
  options.hooks.messages = &messages;
  const Clock::time_point started = Clock::now();
  options.hooks.nowMicros = [started] {
    return kClockSpeed * std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
  };

  Seen seen;
  options.hooks.afterPresent = [&](const window::PresentedFrame& frame) {
    if (seen.frames++ == 0) {
      if (const char* driver = SDL_GetCurrentVideoDriver()) seen.videoDriver = driver;
      SDL_GetWindowSize(frame.window, &seen.windowWidth, &seen.windowHeight);
      SDL_GetWindowPosition(frame.window, &seen.windowX, &seen.windowY);
      seen.windowFlags = SDL_GetWindowFlags(frame.window);
      seen.canvasWidth = frame.width;
      seen.canvasHeight = frame.height;
      KeepLoadedLibraries();
    }
    if (!AtHome(frame.host)) return true;
    seen.home = true;
    seen.homeAfterSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (const auto& sample : kHomeSamples) seen.drawn.push_back(frame.PixelAt(sample.x, sample.y) & 0xffffff);
    // The X server shows the presented picture a little later: wait for it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    do {
      seen.screen.clear();
      seen.screenMatched = true;
      for (const auto& sample : kHomeSamples) {
        const auto pixel = ScreenPixel(screenFile, seen.windowX + sample.x, seen.windowY + sample.y);
        seen.screen.push_back(pixel.value_or(0xff000000));
        seen.screenMatched = seen.screenMatched && pixel && Near(*pixel, sample.rgb);
      }
      if (!seen.screenMatched) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (!seen.screenMatched && Clock::now() < deadline);
    return false;
  };

  int code = -1;
  bool watchdogFired = false;
  {
    Watchdog watchdog(kHomeDeadline);
    code = window::Run(options);
    watchdogFired = watchdog.fired();
  }

  EXPECT_EQ(code, 0) << messages.str();
  EXPECT_EQ(messages.str().find(window::kHeadlessMessage), std::string::npos) << messages.str();
  EXPECT_EQ(messages.str().find("cannot"), std::string::npos) << messages.str();

  // A real X11 window of the canvas's size at one pixel per unit.
  ASSERT_GT(seen.frames, 0) << "no frame was presented\n" << messages.str();
  EXPECT_EQ(seen.videoDriver, "x11");
  EXPECT_EQ(seen.windowWidth, 540);
  EXPECT_EQ(seen.windowHeight, 960);
  EXPECT_TRUE(seen.windowFlags & SDL_WINDOW_SHOWN);
  EXPECT_EQ(seen.canvasWidth, 540);
  EXPECT_EQ(seen.canvasHeight, 960);

  ASSERT_TRUE(seen.home) << "the home screen with the banner did not show within " << kHomeDeadline.count()
                         << " s (watchdog fired: " << watchdogFired << ", frames presented: " << seen.frames
                         << ")\n"
                         << messages.str();
  // 25 s of splashes and loading on a clock eight times as fast: not before
  // about three seconds of real time.
  EXPECT_GT(seen.homeAfterSeconds, 25.0 / kClockSpeed - 0.5);
  for (std::size_t i = 0; i < std::size(kHomeSamples); ++i) {
    const Sample& sample = kHomeSamples[i];
    EXPECT_TRUE(Near(seen.drawn[i], sample.rgb))
        << sample.what << " at (" << sample.x << ", " << sample.y << ") is drawn " << Hex(seen.drawn[i])
        << ", expected " << Hex(sample.rgb);
    EXPECT_TRUE(Near(seen.screen[i], sample.rgb))
        << sample.what << " shows " << Hex(seen.screen[i]) << " on the display at ("
        << seen.windowX + sample.x << ", " << seen.windowY + sample.y << "), expected " << Hex(sample.rgb);
  }
  EXPECT_TRUE(seen.screenMatched);
}

}  // namespace
