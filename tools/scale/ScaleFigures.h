#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace scaleruns {

// What one scale run measured: the wall time of each of its iterations (a frame, a merge, a day)
// and the resident memory once a tenth of the run was done and at its end.
struct ScaleFigures {
  std::string name;
  std::string unit;  // what one iteration is: "frame", "merge", "day"
  // An iteration's wall time, kept for the first 1,000 and the last 1,000 only.
  void Add(double ms);
  size_t count() const { return count_; }
  double mbAtTenth = 0, mbAtEnd = 0;
  bool saveReadable = false;
  bool finished = false;            // the run reached its count
  std::vector<std::string> notes;   // what it did, line by line
  std::vector<std::string> faults;  // what went wrong besides growth

  // How many iterations the first and the last medians take: 1,000, or a quarter of a shorter
  // run so the two never overlap.
  size_t Window() const;
  double FirstMedianMs() const;
  double LastMedianMs() const;
  // Within 10 %: the end no more than a tenth above the start (a fall is no leak).
  static bool Flat(double start, double end);
  // A time is flat as a memory is, or when it rose by less than kNoiseMs: a frame of a few
  // microseconds doubles with the load of the machine, far below the 16.7 ms of a frame at 60 Hz.
  static constexpr double kNoiseMs = 0.1;
  static bool FlatTime(double startMs, double endMs);
  bool Passed() const;
  void Print(std::ostream& out) const;

 private:
  static constexpr size_t kKept = 1000;
  std::vector<double> first_, last_;  // last_ a ring: the next one goes to count_ % kKept
  size_t count_ = 0;
  // The latest `n` in order.
  std::vector<double> Latest(size_t n) const;
};

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace scaleruns
