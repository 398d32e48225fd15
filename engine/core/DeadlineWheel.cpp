#include "engine/core/DeadlineWheel.h"

#include <algorithm>
#include <cmath>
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
constexpr double kNever = -std::numeric_limits<double>::infinity();

// Appends `e` to `out`, noting when it breaks the order of what is there.
void Append(std::vector<DeadlineWheel::Entry>& out, size_t first, const DeadlineWheel::Entry& e, bool& ordered) {
  if (out.size() > first && Earlier(e, out.back())) ordered = false;
  out.push_back(e);
}
}  // namespace

DeadlineWheel::DeadlineWheel() : buckets_(kBuckets) {}

int64_t DeadlineWheel::BucketOf(double at) {
  if (!(at < kFarOff)) return static_cast<int64_t>(kFarOff) * kBucketsPerSecond;
  if (at <= 0) return 0;
  return static_cast<int64_t>(at * kBucketsPerSecond);  // truncation is the floor above 0
}

void DeadlineWheel::AddSlow(double at, uint32_t slot, uint32_t waitSeq) {
  if (std::isnan(at)) at = std::numeric_limits<double>::infinity();
  Put({at, nextOrder_++, slot, waitSeq});
}

void DeadlineWheel::Put(const Entry& e) {
  ++size_;
  const int64_t bucket = std::max(BucketOf(e.at), cursor_);
  if (bucket - cursor_ < kBuckets) {
    Bucket& b = buckets_[static_cast<size_t>(bucket & (kBuckets - 1))];
    if (b.entries.empty()) {
      if (b.entries.capacity() == 0 && !spares_.empty()) {
        b.entries = std::move(spares_.back());
        spares_.pop_back();
      }
      b.latest = e.at;
      b.ordered = true;
    } else {
      if (Earlier(e, b.entries.back())) b.ordered = false;
      b.latest = std::max(b.latest, e.at);
    }
    b.entries.push_back(e);
    return;
  }
  later_.push_back(e);
  std::push_heap(later_.begin(), later_.end(), Later);
}

void DeadlineWheel::TakeDue(double limit, std::vector<Entry>& out) {
  const size_t first = out.size();
  bool ordered = true;
  const int64_t target = std::max(BucketOf(limit), cursor_);
  if (target - cursor_ >= kBuckets) {
    TakeEverything(limit, out);
    ordered = false;
  } else {
    for (int64_t b = cursor_; b <= target; ++b)
      TakeFrom(buckets_[static_cast<size_t>(b & (kBuckets - 1))], limit, out, first, ordered);
    MoveCursor(target);
    MoveNearIn(limit, out, first, ordered);
  }
  if (!ordered) std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), Earlier);
}

void DeadlineWheel::Survey(Bucket& bucket) {
  bucket.latest = kNever;
  bucket.ordered = true;
  const Entry* before = nullptr;
  for (const Entry& e : bucket.entries) {
    bucket.latest = std::max(bucket.latest, e.at);
    if (before && Earlier(e, *before)) bucket.ordered = false;
    before = &e;
  }
}

void DeadlineWheel::Retire(std::vector<Entry>& storage) {
  storage.clear();
  if (storage.capacity() > 0 && spares_.size() < kSpares) spares_.push_back(std::move(storage));
  storage = std::vector<Entry>();
}

// A bucket passed whole is handed over (swapped into an empty `out`, else one copy); the last
// one of a step is split, in order.
void DeadlineWheel::TakeFrom(Bucket& bucket, double limit, std::vector<Entry>& out, size_t first, bool& ordered) {
  std::vector<Entry>& entries = bucket.entries;
  if (entries.empty()) return;
  const size_t before = out.size();
  if (!bucket.ordered) ordered = false;
  if (bucket.latest <= limit) {  // every entry is due
    size_ -= entries.size();
    if (out.empty()) {
      out.swap(entries);
    } else {
      out.insert(out.end(), entries.begin(), entries.end());
    }
    Retire(entries);
    bucket.latest = kNever;
    bucket.ordered = true;
  } else {
    Sift(bucket, [limit, &out](const Entry& e) {
      if (!(e.at <= limit)) return false;
      out.push_back(e);
      return true;
    });
  }
  // What an ordered bucket gives is in order; it joins what came before at one place.
  if (before > first && out.size() > before && Earlier(out[before], out[before - 1])) ordered = false;
}

// Deadlines past the wheel's span move into it as it turns toward them.
void DeadlineWheel::MoveNearIn(double limit, std::vector<Entry>& out, size_t first, bool& ordered) {
  while (!later_.empty() && BucketOf(later_.front().at) - cursor_ < kBuckets) {
    std::pop_heap(later_.begin(), later_.end(), Later);
    const Entry e = later_.back();
    later_.pop_back();
    --size_;
    if (e.at <= limit)
      Append(out, first, e, ordered);
    else
      Put(e);
  }
}

// A step longer than the wheel's span: every entry is looked at once.
void DeadlineWheel::TakeEverything(double limit, std::vector<Entry>& out) {
  std::vector<Entry> all;
  all.reserve(size_);
  for (Bucket& bucket : buckets_) {
    all.insert(all.end(), bucket.entries.begin(), bucket.entries.end());
    bucket.entries.clear();
    bucket.latest = kNever;
    bucket.ordered = true;
  }
  all.insert(all.end(), later_.begin(), later_.end());
  later_.clear();
  size_ = 0;
  MoveCursor(std::max(BucketOf(limit), cursor_));
  for (const Entry& e : all) {
    if (e.at <= limit)
      out.push_back(e);
    else
      Put(e);
  }
}

void DeadlineWheel::MoveCursor(int64_t cursor) {
  cursor_ = cursor;
  spanLow_ = static_cast<double>(cursor_);
  spanHigh_ = static_cast<double>(cursor_ + kBuckets);
}

void DeadlineWheel::MakeLaterHeap() { std::make_heap(later_.begin(), later_.end(), Later); }

}  // namespace engine
