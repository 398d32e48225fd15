#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Deadlines of waiting routines, filed by time into buckets of 1/128 s over the next 16 s (later
// ones wait in a heap until their bucket comes near). Filing and taking are O(1) per entry, and
// an entry costs nothing while it waits: a frame visits only the buckets its time moved over.
// A bucket is an array of its entries in filing order: waits filed together lie together, and a
// bucket passed whole is taken in one copy.
class DeadlineWheel {
 public:
  struct Entry {
    double at;
    uint64_t order;  // filing order: breaks ties between equal deadlines
    uint32_t slot;
    uint32_t waitSeq;
  };

  DeadlineWheel();

  // Files a deadline; a NaN one never comes due.
  void Add(double at, uint32_t slot, uint32_t waitSeq);
  // Files an entry taken earlier again, keeping its place among equal deadlines.
  void Put(const Entry& e);
  // Moves every entry with `at <= limit` to the end of `out`, ordered by deadline, then filing.
  void TakeDue(double limit, std::vector<Entry>& out);
  size_t size() const { return size_; }

  // Drops the entries `stale` says no routine waits on any more.
  template <class Stale>
  void Prune(Stale stale) {
    for (Bucket& bucket : buckets_) Sift(bucket, stale);
    size_t kept = 0;
    for (const Entry& e : later_)
      if (!stale(e)) later_[kept++] = e;
    size_ -= later_.size() - kept;
    later_.resize(kept);
    MakeLaterHeap();
  }

 private:
  static constexpr int kBucketsPerSecond = 128;
  static constexpr int64_t kBuckets = 2048;  // a power of two

  using Bucket = std::vector<Entry>;

  static int64_t BucketOf(double at);
  // Drops the bucket's entries `drop` takes, keeping the others in their order.
  template <class Drop>
  void Sift(Bucket& bucket, Drop drop) {
    size_t kept = 0;
    for (const Entry& e : bucket)
      if (!drop(e)) bucket[kept++] = e;
    size_ -= bucket.size() - kept;
    bucket.resize(kept);
  }
  void TakeFrom(Bucket& bucket, double limit, std::vector<Entry>& out);
  void TakeEverything(double limit, std::vector<Entry>& out);
  void MoveNearIn(double limit, std::vector<Entry>& out);
  void MakeLaterHeap();

  std::vector<Bucket> buckets_;
  // Storage of buckets taken empty, for the next ones filed into: a wheel turning through its
  // buckets keeps the memory of the entries it holds at once, not of every bucket's busiest time.
  std::vector<Bucket> spares_;
  std::vector<Entry> later_;  // a min-heap of the deadlines past the wheel's span
  int64_t cursor_ = 0;        // the first bucket not yet passed
  uint64_t nextOrder_ = 0;
  size_t size_ = 0;
};

}  // namespace engine
