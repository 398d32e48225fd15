#include "engine/core/DeadlineWheel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {
bool Earlier(const DeadlineWheel::Entry& a, const DeadlineWheel::Entry& b) {
  return a.at < b.at || (a.at == b.at && a.order < b.order);
}
bool Later(const DeadlineWheel::Entry& a, const DeadlineWheel::Entry& b) { return Earlier(b, a); }
// Past this a deadline is far beyond any run; its bucket number would no longer fit.
constexpr double kFarOff = 1e15;
constexpr size_t kSpares = 16;
}  // namespace

DeadlineWheel::DeadlineWheel() : buckets_(kBuckets) {}

int64_t DeadlineWheel::BucketOf(double at) {
  if (!(at < kFarOff)) return static_cast<int64_t>(kFarOff) * kBucketsPerSecond;
  if (at <= 0) return 0;
  return static_cast<int64_t>(at * kBucketsPerSecond);  // truncation is the floor above 0
}

void DeadlineWheel::Add(double at, uint32_t slot, uint32_t waitSeq) {
  if (std::isnan(at)) at = std::numeric_limits<double>::infinity();
  Put({at, nextOrder_++, slot, waitSeq});
}

void DeadlineWheel::Put(const Entry& e) {
  ++size_;
  const int64_t bucket = std::max(BucketOf(e.at), cursor_);
  if (bucket - cursor_ < kBuckets) {
    Bucket& b = buckets_[static_cast<size_t>(bucket & (kBuckets - 1))];
    if (b.capacity() == 0 && !spares_.empty()) {
      b = std::move(spares_.back());
      spares_.pop_back();
    }
    b.push_back(e);
    return;
  }
  later_.push_back(e);
  std::push_heap(later_.begin(), later_.end(), Later);
}

void DeadlineWheel::TakeDue(double limit, std::vector<Entry>& out) {
  const size_t first = out.size();
  const int64_t target = std::max(BucketOf(limit), cursor_);
  if (target - cursor_ >= kBuckets) {
    TakeEverything(limit, out);
  } else {
    for (int64_t b = cursor_; b <= target; ++b) TakeFrom(buckets_[static_cast<size_t>(b & (kBuckets - 1))], limit, out);
    cursor_ = target;
    MoveNearIn(limit, out);
  }
  // A bucket keeps filing order; entries of a frame are rarely out of deadline order.
  if (!std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), Earlier))
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), Earlier);
}

// A bucket passed whole goes in one copy; the last one of a step is split, in order.
void DeadlineWheel::TakeFrom(Bucket& bucket, double limit, std::vector<Entry>& out) {
  if (bucket.empty()) return;
  bool all = true;
  for (const Entry& e : bucket)
    if (!(e.at <= limit)) {  // a NaN deadline never comes due
      all = false;
      break;
    }
  if (all) {
    out.insert(out.end(), bucket.begin(), bucket.end());
    size_ -= bucket.size();
    bucket.clear();
    if (spares_.size() < kSpares) spares_.push_back(std::move(bucket));
    bucket = Bucket();
    return;
  }
  Sift(bucket, [limit, &out](const Entry& e) {
    if (!(e.at <= limit)) return false;
    out.push_back(e);
    return true;
  });
}

// Deadlines past the wheel's span move into it as it turns toward them.
void DeadlineWheel::MoveNearIn(double limit, std::vector<Entry>& out) {
  while (!later_.empty() && BucketOf(later_.front().at) - cursor_ < kBuckets) {
    std::pop_heap(later_.begin(), later_.end(), Later);
    const Entry e = later_.back();
    later_.pop_back();
    --size_;
    if (e.at <= limit)
      out.push_back(e);
    else
      Put(e);
  }
}

// A step longer than the wheel's span: every entry is looked at once.
void DeadlineWheel::TakeEverything(double limit, std::vector<Entry>& out) {
  std::vector<Entry> all;
  all.reserve(size_);
  for (Bucket& bucket : buckets_) {
    all.insert(all.end(), bucket.begin(), bucket.end());
    bucket.clear();
  }
  all.insert(all.end(), later_.begin(), later_.end());
  later_.clear();
  size_ = 0;
  cursor_ = std::max(BucketOf(limit), cursor_);
  for (const Entry& e : all) {
    if (e.at <= limit)
      out.push_back(e);
    else
      Put(e);
  }
}

void DeadlineWheel::MakeLaterHeap() { std::make_heap(later_.begin(), later_.end(), Later); }

}  // namespace engine
