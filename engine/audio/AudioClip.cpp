/*
 * Holds audio as interleaved float samples and converts it from and to WAV bytes. A clip either
 * receives its samples at once or gets a function that makes them on first request. Reading walks
 * the file's chunks, checks the format and scales each sample to the range -1 to 1; a failure is
 * logged and gives null. Writing always produces 16-bit PCM.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The top byte is widened to unsigned before the shift, because shifting a value of 128 or more by
// 24 would overflow a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

// Rate and channels are raised to at least 1, so the divisions here and in length() never divide
// by zero. Samples left over after the last whole frame are not counted.
AudioClip::AudioClip(std::string_view name, std::vector<float> samples, int sampleRate, int channels)
    : name_(name),
      samples_(std::move(samples)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)) {
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

// The frame count is given up front, so the length is known without running make.
AudioClip::AudioClip(std::string_view name, size_t frames, int sampleRate, int channels,
                     std::function<std::vector<float>()> make)
    : name_(name),
      make_(std::move(make)),
      frames_(frames),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)) {}

// Runs the maker on the first call only and keeps its result, so this const method does change the
// clip once.
const std::vector<float>& AudioClip::samples() const {
  if (make_) {
    std::function<std::vector<float>()> make = std::move(make_);
    // Cleared explicitly, since a moved-from function may still test as set, and before the call,
    // so that a nested request does not run the maker again.
    make_ = nullptr;
    samples_ = make();
    // Fits the result to the promised frame count: extra samples are cut and missing ones become
    // silence.
    samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
  }
  return samples_;
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view name, const std::vector<uint8_t>& b) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    Log::Error("AudioClip " + std::string(name) + ": " + why);
    return nullptr;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(&b[at + 4]);
    const size_t body = at + 8;
    // Compares with the bytes remaining instead of adding to the offset, so a huge size cannot
    // wrap round.
    if (size > b.size() - body) return fail("chunk runs past the end");
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      // The sub-format identifier begins at byte 24 of the chunk, and its first two bytes carry
      // the ordinary format code.
      if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible: sub-format
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      data = &b[body];
      dataSize = size;
    }
    // Chunks are padded to an even length, and the padding is not part of the size: a chunk of 5
    // bytes advances by 6.
    at = body + size + (size & 1);
  }
  if (!data) return fail("no data chunk");
  if (channels < 1 || rate < 1) return fail("bad format chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return fail("unsupported sample format");
  const size_t bytes = static_cast<size_t>(bits / 8);
  // Integer division drops an incomplete sample at the end.
  std::vector<float> samples(dataSize / bytes);
  for (size_t i = 0; i < samples.size(); ++i) {
    const uint8_t* p = data + i * bytes;
    if (flt) {
      float f;
      std::memcpy(&f, p, 4);
      // Infinities and NaN become silence, since clamping would not remove a NaN.
      samples[i] = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about
      // 0.992.
      samples[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    } else if (bits == 16) {
      samples[i] = static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    } else if (bits == 24) {
      int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign from bit 23: 0xFFFFFF is 16777215, and subtracting 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      samples[i] = static_cast<float>(v) / 8388608.0f;
    } else {
      samples[i] = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
  }
  return std::make_shared<AudioClip>(name, std::move(samples), rate, channels);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("AudioClip: cannot open " + file.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The clip takes the file's name without its folder or extension.
  return FromWav(file.stem().string(), bytes);
}

std::vector<uint8_t> AudioClip::ToWav() const {
  // Goes through samples(), so a clip that has not been made yet is made here.
  const std::vector<float>& all = samples();
  const uint32_t dataSize = static_cast<uint32_t>(all.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header, hence 36 and not 44 on top of the data.
  Put32(out, 36 + dataSize);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(channels_));
  Put32(out, static_cast<uint32_t>(sampleRate_));
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
  Put16(out, static_cast<uint16_t>(channels_ * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataSize);
  for (float s : all) {
    // Scaling by 32767 keeps +1 within 16 bits; -1 becomes -32767, so -32768 is never written.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace engine
