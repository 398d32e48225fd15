#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// Deadlines of waiting routines, filed by time into buckets of 1/128 s over the next 16 s (later
// ones wait in a heap until their bucket comes near). Filing and taking are O(1) per entry, and
// an entry costs nothing while it waits: a frame visits only the buckets its time moved over.
// A bucket is an array of its entries in filing order that knows its latest deadline and whether
// it is already in deadline order (waits of one length filed in turn are): a bucket passed whole
// is handed over without a copy, a sort or a look at its entries.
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
  void Add(double at, uint32_t slot, uint32_t waitSeq) {
    if (!TryAdd(at, slot, waitSeq)) AddSlow(at, slot, waitSeq);
  }
  // The common case filed inline, without a call: a deadline inside the span, no earlier than
  // the last of its bucket (waits of one length filed in turn), into room the bucket has. False,
  // filing nothing, otherwise.
  bool TryAdd(double at, uint32_t slot, uint32_t waitSeq) {
    const double scaled = at * kBucketsPerSecond;  // exact: a power of two
    if (!(scaled >= spanLow_ && scaled < spanHigh_)) return false;
    Bucket& b = buckets_[static_cast<size_t>(static_cast<int64_t>(scaled) & (kBuckets - 1))];
    std::vector<Entry>& v = b.entries;
    if (v.empty() || v.size() == v.capacity() || at < v.back().at) return false;
    v.push_back({at, nextOrder_++, slot, waitSeq});
    if (at > b.latest) b.latest = at;
    ++size_;
    return true;
  }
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

  struct Bucket {
    std::vector<Entry> entries;
    double latest = -std::numeric_limits<double>::infinity();
    bool ordered = true;  // by deadline, then filing
  };

  static int64_t BucketOf(double at);
  void AddSlow(double at, uint32_t slot, uint32_t waitSeq);
  void MoveCursor(int64_t cursor);
  // Drops the bucket's entries `drop` takes, keeping the others in their order.
  template <class Drop>
  void Sift(Bucket& bucket, Drop drop) {
    size_t kept = 0;
    for (const Entry& e : bucket.entries)
      if (!drop(e)) bucket.entries[kept++] = e;
    size_ -= bucket.entries.size() - kept;
    bucket.entries.resize(kept);
    Survey(bucket);
  }
  static void Survey(Bucket& bucket);
  // Gives up a bucket's storage, to the spares while they are few.
  void Retire(std::vector<Entry>& storage);
  void TakeFrom(Bucket& bucket, double limit, std::vector<Entry>& out, size_t first, bool& ordered);
  void TakeEverything(double limit, std::vector<Entry>& out);
  void MoveNearIn(double limit, std::vector<Entry>& out, size_t first, bool& ordered);
  void MakeLaterHeap();

  std::vector<Bucket> buckets_;
  // Storage of buckets taken empty, for the next ones filed into: a wheel turning through its
  // buckets keeps the memory of the entries it holds at once, not of every bucket's busiest time.
  std::vector<std::vector<Entry>> spares_;
  std::vector<Entry> later_;  // a min-heap of the deadlines past the wheel's span
  int64_t cursor_ = 0;        // the first bucket not yet passed
  // The span in bucket units, [cursor_, cursor_ + kBuckets): what Add files without a look aside.
  double spanLow_ = 0, spanHigh_ = kBuckets;
  uint64_t nextOrder_ = 0;
  size_t size_ = 0;
};

}  // namespace engine
