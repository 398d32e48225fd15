#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound in memory: interleaved float samples in -1..1, a sample rate and a channel count.
// Made by content (generated tones and noises) or read from a WAV file.
class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string_view name, std::vector<float> samples, int sampleRate = 44100, int channels = 1);
  // A clip of `frames` frames whose samples `make` draws on first read: sources time it by its
  // length without it, so a run that never mixes sound never pays for making it. Samples of
  // another size are cut or padded with silence to the length given.
  AudioClip(std::string_view name, size_t frames, int sampleRate, int channels,
            std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::vector<float>& samples() const;
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Samples per channel.
  size_t frames() const { return frames_; }
  // Seconds.
  float length() const;

  // A WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float; any channel count). Null (and an
  // error line) when it cannot be read.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> FromWav(std::string_view name, const std::vector<uint8_t>& bytes);
  // 16-bit PCM WAV bytes, for mixers that take a file in memory.
  std::vector<uint8_t> ToWav() const;

 private:
  std::string name_;
  // Made on the main thread (sources and mixers read clips there), so no lock.
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
  size_t frames_ = 0;
  int sampleRate_ = 44100;
  int channels_ = 1;
};

}  // namespace engine
