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
  std::string error;
  p->dataFolder_ = DataFolder::Resolve(p->settings_, &error);
  if (p->dataFolder_.empty()) {
    Log::Error("Platform: " + error);
    p->dataFolder_ = DataFolder::Resolve(PlatformSettings{});
  }
  if (!FileIO::CreateDirectories(p->dataFolder_, &error)) Log::Error("Platform: " + error);
  p->preferences_ = std::make_unique<Preferences>(p->dataFolder_ / "Preferences.json");
  p->device_ = std::make_unique<DeviceInfo>(runtime, p->settings_, p->dataFolder_);
  if (p->settings_.http == "scripted") {
    auto scripted = std::make_unique<ScriptedHttpClient>(runtime);
    p->scripted_ = scripted.get();
    if (!p->settings_.httpScriptFile.empty()) {
      auto text = FileIO::ReadAll(p->settings_.httpScriptFile);
      if (!text || !scripted->LoadScript(*text, &error))
        Log::Error("Platform: HTTP script " + p->settings_.httpScriptFile + ": " + (text ? error : "cannot read"));
    }
    p->http_ = std::move(scripted);
  } else {
    p->http_ = std::make_unique<CurlHttpClient>(runtime, p->settings_.extraCaFile);
  }
  p->http_->defaultTimeouts = {p->settings_.httpConnectTimeoutMs, p->settings_.httpTotalTimeoutMs};
  p->http_->maxReplyBytes = static_cast<size_t>(std::max(1, p->settings_.httpMaxReplyBytes));
  p->ads_ = std::make_unique<AdSimulator>(runtime, ads);
  p->ads_->SetVideoFill(p->settings_.ads.videoFill);
  for (const std::string& name : p->settings_.ads.videoOutcomes)
    if (auto outcome = AdSimulator::ParseVideoOutcome(name)) p->ads_->ScriptVideo(*outcome);
  p->analytics_.SetAppId(p->settings_.appId);
  Instance() = std::move(p);
  return *Instance();
}

Platform* Platform::StartFromCommandLine(Runtime& runtime, const std::vector<std::string>& args,
                                         const std::string& settingsFile, std::string* error) {
  std::string problem;
  auto settings = PlatformSettings::FromCommandLine(args, settingsFile, &problem);
  if (!settings) {
    if (error) *error = "the settings cannot be used: " + problem;
    return nullptr;
  }
  // A data folder that cannot hold the save is told now, before anything is played.
  std::string why;
  const std::filesystem::path folder = DataFolder::Resolve(*settings, &why);
  if (!folder.empty() && FileIO::CreateDirectories(folder, &why) && ::access(folder.c_str(), W_OK | X_OK) != 0)
    why = "cannot write in " + folder.string() + ": " + std::strerror(errno);
  if (!why.empty()) {
    Log::Error("Platform: the data folder cannot be used: " + why);
    if (error) *error = "the data folder cannot be used: " + why;
    return nullptr;
  }
  AdSimulatorOptions ads;
  ads.videoSeconds = settings->ads.videoSeconds;
  return &Start(runtime, std::move(*settings), ads);
}

void Platform::WriteInBackground(Runtime& runtime) {
  if (writer_) return;
  writer_ = std::make_unique<FileWriter>();
  FileWriter::Install(writer_.get());
  deliver_.Attach(runtime, FramePhase::EndOfFrame, 0, [w = writer_.get()] { w->Deliver(); });
}

bool Platform::FlushWrites() {
  FileWriter* writer = FileWriter::Installed();
  return writer ? writer->Flush() : true;
}

Platform::~Platform() {
  deliver_.Detach();
  if (writer_) {
    writer_->Flush();
    FileWriter::Install(nullptr);
  }
}

void Platform::Stop() { Instance().reset(); }

bool Platform::Started() { return Instance() != nullptr; }

Platform& Platform::Get() {
  if (!Instance()) throw std::logic_error("the platform services are not started");
  return *Instance();
}

}  // namespace engine
