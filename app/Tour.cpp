/*
 * Runs the parts of a tour that lie around the playing itself: preparing its folder and options,
 * opening its window, and gathering its results. Prepare fills in the folder, the script and the
 * list of pictures, and Start and Finish work from these. OpenWindow has to come before Start,
 * because it settles whether the run counts as offscreen, which both the opening message and the
 * summary tell. Finish belongs after the script has played, since it looks for the pictures on
 * disk.
 */
#include "app/Tour.h"

#include <stdlib.h>

#include <fstream>
#include <ostream>

#include "app/ContactSheet.h"
#include "app/DesktopBackend.h"
#include "engine/backends/Window.h"
#include "engine/core/Assets.h"

namespace fs = std::filesystem;

namespace app {
namespace {
// The seed and the clock the tour's taps were laid out for: its level is won, its pop-ups come.
constexpr uint64_t kSeed = 3;
constexpr const char* kNow = "2026-12-18T10:00:00+01:00";

// Reads the environment rather than OpenWindow's own choice, so a run started with
// SDL_VIDEODRIVER=offscreen on a machine with a display counts as offscreen too.
bool DriverIsOffscreen() {
  const char* driver = ::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "offscreen";
}

// "03-level-hud.png" -> "03 level hud".
std::string Caption(const fs::path& picture) {
  std::string caption = picture.stem().string();
  for (char& c : caption)
    if (c == '-' || c == '_') c = ' ';
  return caption;
}
}  // namespace

// Needs o.tour to be set. Conflicting options and an unreadable script are refused before the
// folder is touched, and the options and args change only once nothing can fail any more, so a
// null return leaves both as they were.
std::unique_ptr<Tour> Tour::Prepare(Options& o, std::vector<std::string>& args, std::string& why) {
  if (o.headless || o.scriptFile || o.recordFile || o.scene || o.frames || o.dataDir) {
    why =
        "--tour plays its own script from a fresh save in a window: leave out --headless, --script, --record, "
        "--scene, --frames and --data-dir";
    return nullptr;
  }
  std::unique_ptr<Tour> tour(new Tour());
  std::error_code ec;
  // Made absolute so that the save, the pictures and the printed paths do not depend on the
  // working directory later on.
  tour->folder_ = fs::absolute(*o.tour, ec).lexically_normal();
  const fs::path& folder = tour->folder_;
  const fs::path script = engine::Assets::Root() / kScript;
  tour->script_ = LoadScript(script.string());
  if (!tour->script_.error.empty()) {
    why = "the tour cannot be played: " + tour->script_.error;
    return nullptr;
  }
  // Only a folder a tour made is emptied: DIR may be any folder the player names.
  if (fs::exists(folder, ec)) {
    if (!fs::is_directory(folder, ec)) {
      why = "the tour's folder " + folder.string() + " is a file";
      return nullptr;
    }
    if (!fs::is_empty(folder, ec) && !fs::exists(folder / kMarker, ec)) {
      why = "the tour's folder " + folder.string() + " holds other files: give --tour a new or empty folder";
      return nullptr;
    }
    // The entries are listed first and removed afterwards, because whether a directory iterator
    // notices changes made while it runs is unspecified. The old marker goes with them and is
    // written anew below.
    std::vector<fs::path> old;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) old.push_back(entry.path());
    for (const fs::path& file : old) fs::remove_all(file, ec);
  }
  fs::create_directories(folder / "save", ec);
  std::ofstream(folder / kMarker) << "A tour's pictures and save: the next tour in this folder empties it first.\n";
  // The stream that wrote the marker is already gone, so the file's presence is what shows that
  // the folder takes files.
  if (ec || !fs::exists(folder / kMarker)) {
    why = "the tour's folder " + folder.string() + " cannot be written";
    return nullptr;
  }
  for (Command& c : tour->script_.commands) {
    if (c.kind != Command::Kind::Dump && c.kind != Command::Kind::Screenshot) continue;
    // With DIR as /tmp/t, "a.png" becomes /tmp/t/a.png, while an absolute path stays as the script
    // has it. Screenshots are also listed in script order, the order of the contact sheet.
    const fs::path file = fs::path(c.text).is_relative() ? folder / c.text : fs::path(c.text);
    c.text = file.string();
    if (c.kind == Command::Kind::Screenshot) tour->pictures_.push_back(file);
  }
  o.fast = true;
  // A seed or clock from the command line wins over the tour's own; fast stepping is switched on
  // regardless.
  if (!o.seed) o.seed = kSeed;
  if (!o.now) o.now = kNow;
  o.dataDir = (folder / "save").string();
  args.insert(args.end(), {"--data-dir", *o.dataDir});
  return tour;
}

std::unique_ptr<Backend> Tour::OpenWindow(const Options& options, std::string& why) {
  // The variables must be set before the window is created. The video driver is replaced even if
  // one was set, while a sound driver already chosen stays.
  if (!engine::backends::Window::DisplayAvailable()) {
    // No display: SDL's offscreen driver (the GL driver draws through EGL, in software where
    // there is no GPU) and no sound device.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  offscreen_ = DriverIsOffscreen();
  std::unique_ptr<DesktopBackend> window = DesktopBackend::Create(options.fast, why);
  // The backend's reason is wrapped in the tour's message, and the null pointer is then returned
  // as it is.
  if (!window)
    why = std::string("the tour cannot open ") + (offscreen_ ? "an offscreen window" : "a window") + " (" + why + ")";
  return window;
}

void Tour::Start(engine::Runtime& runtime, std::ostream& out) {
  // endl flushes, so the line shows before the run rather than after it.
  out << "Playing the tour " << (offscreen_ ? "offscreen" : "in the window") << " (" << pictures_.size()
      << " stops, a minute or so); its pictures go to " << folder_.string() << std::endl;
  summary_.Watch(runtime);
}

int Tour::Finish(std::ostream& out, std::ostream& err) const {
  std::vector<ContactSheet::Entry> entries;
  // Stops at the first missing picture, before a sheet is made. Dumps are not checked.
  for (const fs::path& picture : pictures_) {
    std::error_code ec;
    if (!fs::exists(picture, ec)) {
      err << "zarnok: the tour ended without its picture " << picture.string() << "\n";
      return 1;
    }
    entries.push_back({picture.string(), Caption(picture)});
  }
  const fs::path sheet = folder_ / kSheet;
  std::string why;
  if (!ContactSheet::Write(entries, sheet.string(), why)) {
    err << "zarnok: " << why << "\n";
    return 1;
  }
  std::error_code ec;
  // On Linux this link names the running program; where it cannot be read, the bare name stands
  // in.
  fs::path game = fs::read_symlink("/proc/self/exe", ec);
  if (ec) game = "zarnok";
  // The time counts from when Prepare made the Tour, so it takes in opening the window and drawing
  // the contact sheet as well as the play.
  TourSummary::Where where;
  where.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  where.offscreen = offscreen_;
  where.pictures = static_cast<int>(pictures_.size());
  where.folder = folder_;
  where.sheet = sheet;
  where.save = folder_ / "save";
  where.game = game;
  summary_.Print(out, where);
  // The same lines beside the pictures, for a run whose output nobody kept (CI).
  std::ofstream kept(folder_ / "summary.txt");
  summary_.Print(kept, where);
  return 0;
}

}  // namespace app
