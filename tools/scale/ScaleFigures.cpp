/*
 * Collects iteration times and judges whether a run slowed down or grew in memory. Add() fills two
 * bounded stores, the earliest times and a ring of the latest, so a long run costs no more memory
 * than a short one. Window() sets how many of each the medians take, and Passed() and Print() both
 * work from those medians.
 */
#include "tools/scale/ScaleFigures.h"

#include <algorithm>

namespace scaleruns {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  // This puts the upper middle value in its sorted place with nothing larger before it, so an even
  // count finds its lower middle as the largest of the front part: 4, 1, 3, 2 gives 3 and 2, hence
  // 2.5.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2;
}

void ScaleFigures::Add(double ms) {
  if (first_.size() < kKept) first_.push_back(ms);
  if (last_.size() < kKept)
    last_.push_back(ms);
  else
    last_[count_ % kKept] = ms;
  ++count_;
}

// `n` must exceed neither count_, or the subtraction wraps, nor kKept, or slots already
// overwritten are read. Window() keeps to both.
std::vector<double> ScaleFigures::Latest(size_t n) const {
  std::vector<double> out;
  for (size_t i = count_ - n; i < count_; ++i) out.push_back(last_[i % kKept]);
  return out;
}

// 400 iterations give 100; fewer than four give 0, which Passed() refuses.
size_t ScaleFigures::Window() const { return std::min(kKept, count_ / 4); }

double ScaleFigures::FirstMedianMs() const {
  return Median({first_.begin(), first_.begin() + static_cast<std::ptrdiff_t>(Window())});
}

double ScaleFigures::LastMedianMs() const { return Median(Latest(Window())); }

// A start of 0 is not flat, so a memory reading that was never taken fails the run.
bool ScaleFigures::Flat(double start, double end) { return start > 0 && end <= start * 1.10; }

bool ScaleFigures::FlatTime(double startMs, double endMs) {
  // From 0.02 ms to 0.05 ms is far over a tenth, yet passes, as the rise is only 0.03 ms.
  return startMs > 0 && (Flat(startMs, endMs) || endMs - startMs < kNoiseMs);
}

bool ScaleFigures::Passed() const {
  return finished && faults.empty() && saveReadable && Window() > 0 && FlatTime(FirstMedianMs(), LastMedianMs()) &&
         Flat(mbAtTenth, mbAtEnd);
}

void ScaleFigures::Print(std::ostream& out) const {
  out << "== " << name << "\n";
  for (const std::string& note : notes) out << note << "\n";
  const double first = FirstMedianMs(), last = LastMedianMs();
  out << unit << " time, median of the first and the last " << Window() << " of " << count_ << ": " << first << " ms, "
      << last << " ms (" << (first > 0 ? (last / first - 1) * 100 : 0) << "%, at most 10% or " << kNoiseMs << " ms)\n";
  out << "resident memory at 10%: " << mbAtTenth << " MB, at the end: " << mbAtEnd << " MB ("
      << (mbAtTenth > 0 ? (mbAtEnd / mbAtTenth - 1) * 100 : 0) << "%, at most 10%)\n";
  for (const std::string& fault : faults) out << "fault: " << fault << "\n";
  out << "save readable: " << (saveReadable ? "yes" : "no") << "\n";
  out << name << (Passed() ? " passed" : " FAILED") << "\n";
}

}  // namespace scaleruns
