/*
 * Builds, owns and tears down the single set of platform services. StartFromCommandLine checks the
 * settings and the data folder, takes the folder's lock and then calls Start, which creates the
 * services and publishes them through Instance. WriteInBackground optionally adds a writer thread
 * whose results are delivered at the end of each frame. Stop destroys everything, and the
 * destructor finishes queued writes before the members go.
 */
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/ScriptedHttpClient.h"

namespace engine {
namespace {
std::unique_ptr<Platform>& Instance() {
  static std::unique_ptr<Platform> instance;
  return instance;
}
}  // namespace

Platform& Platform::Start(Runtime& runtime, PlatformSettings settings, AdSimulatorOptions ads) {
  Stop();
  std::unique_ptr<Platform> p(new Platform);
  p->settings_ = std::move(settings);
  p->dataFolder_ = DataFolder::Resolve(p->settings_);
  std::string error;
  if (!FileIO::CreateDirectories(p->dataFolder_, &error)) Log::Error("Platform: " + error);
  p->preferences_ = std::make_unique<Preferences>(p->dataFolder_ / "Preferences.json");
  p->device_ = std::make_unique<DeviceInfo>(runtime, p->settings_, p->dataFolder_);
  if (p->settings_.http == "scripted") {
    auto scripted = std::make_unique<ScriptedHttpClient>(runtime);
    // The raw pointer is taken before ownership moves to http_, and stays valid as long as http_
    // holds the client.
    p->scripted_ = scripted.get();
    if (!p->settings_.httpScriptFile.empty()) {
      const FileRead text = FileIO::Read(p->settings_.httpScriptFile, FileIO::kTextLimit);
      if (!text.ok() || !scripted->LoadScript(text.bytes, &error))
        Log::Error("Platform: HTTP script " + p->settings_.httpScriptFile + ": " + (text.ok() ? error : text.error));
    }
    p->http_ = std::move(scripted);
  } else {
    p->http_ = std::make_unique<CurlHttpClient>(runtime, p->settings_.extraCaFile);
  }
  p->http_->defaultTimeouts = {p->settings_.httpConnectTimeoutMs, p->settings_.httpTotalTimeoutMs};
  // The floor of 1 matters because Complete treats 0 as no limit, and a negative setting would
  // turn into a huge size_t.
  p->http_->maxReplyBytes = static_cast<size_t>(std::max(1, p->settings_.httpMaxReplyBytes));
  p->ads_ = std::make_unique<AdSimulator>(runtime, ads);
  p->ads_->SetVideoFill(p->settings_.ads.videoFill);
  for (const std::string& name : p->settings_.ads.videoOutcomes)
    if (auto outcome = AdSimulator::ParseVideoOutcome(name)) p->ads_->ScriptVideo(*outcome);
  p->analytics_.SetAppId(p->settings_.appId);
  // Published only once complete, so Get throws while the services are still being built, and an
  // exception on the way leaves no half-made instance behind.
  Instance() = std::move(p);
  return *Instance();
}

Platform* Platform::StartFromCommandLine(Runtime& runtime, const std::vector<std::string>& args,
                                         const std::string& settingsFile, std::string* error) {
  // A reason the caller takes is told by the caller (once); otherwise it goes to the log.
  auto refuse = [&](const std::string& reason) -> Platform* {
    if (error)
      *error = reason;
    else
      Log::Error("Platform: " + reason);
    return nullptr;
  };
  std::string problem;
  auto settings = PlatformSettings::FromCommandLine(args, settingsFile, &problem);
  if (!settings) return refuse("the settings cannot be used: " + problem);
  // A data folder that cannot hold the save is told now, before anything is played.
  const std::filesystem::path folder = DataFolder::Resolve(*settings);
  std::string why;
  // access runs only when the folder could be created, so errno belongs to it; otherwise why keeps
  // the reason from CreateDirectories.
  if (FileIO::CreateDirectories(folder, &why) && ::access(folder.c_str(), W_OK | X_OK) != 0)
    why = "cannot write in " + folder.string() + ": " + std::strerror(errno);
  if (!why.empty()) return refuse("the data folder cannot be used: " + why);
  // One run per data folder: a second one would write the same files under the first's feet.
  Stop();
  // An earlier platform in this process may hold the same lock, and flock refuses a second open of
  // the file even within one process. It therefore has to be stopped before this call.
  std::unique_ptr<InstanceLock> lock = InstanceLock::Take(folder, &why);
  if (!lock) return refuse(why);
  AdSimulatorOptions ads;
  ads.videoSeconds = settings->ads.videoSeconds;
  Platform& platform = Start(runtime, std::move(*settings), ads);
  // Until here the local variable holds the lock, so the Stop inside Start cannot release it.
  platform.lock_ = std::move(lock);
  return &platform;
}

void Platform::WriteInBackground(Runtime& runtime) {
  if (writer_) return;
  writer_ = std::make_unique<FileWriter>();
  FileWriter::Install(writer_.get());
  // The hook captures a raw pointer to the writer, so it must be detached before writer_ is
  // destroyed.
  deliver_.Attach(runtime, FramePhase::EndOfFrame, 0, [w = writer_.get()] { w->Deliver(); });
}

bool Platform::FlushWrites() {
  // Without an installed writer nothing is queued here, so there is nothing to wait for and the
  // answer is true.
  FileWriter* writer = FileWriter::Installed();
  return writer ? writer->Flush() : true;
}

Platform::~Platform() {
  // Order matters: the frame hook goes first, then Flush writes and delivers what is left on this
  // thread. The writer is uninstalled before member destruction, so services being destroyed no
  // longer find it through Installed.
  deliver_.Detach();
  if (writer_) {
    writer_->Flush();
    FileWriter::Install(nullptr);
  }
}

// reset clears the pointer before deleting the object, so Started is already false while the
// destructor runs. Calling it with nothing started does nothing.
void Platform::Stop() { Instance().reset(); }

bool Platform::Started() { return Instance() != nullptr; }

Platform& Platform::Get() {
  if (!Instance()) throw std::logic_error("the platform services are not started");
  return *Instance();
}

}  // namespace engine
