#include "engine/core/DeadlineWheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
bool Earlier(const DeadlineWheel::Entry& a, const DeadlineWheel::Entry& b) {
  return a.at < b.at || (a.at == b.at && a.order < b.order);
}
bool Later(const DeadlineWheel::Entry& a, const DeadlineWheel::Entry& b) { return Earlier(b, a); }
// Past this a deadline is far beyond any run; its bucket number would no longer fit.
constexpr double kFarOff = 1e15;
}  // namespace

DeadlineWheel::DeadlineWheel() : buckets_(kBuckets) {}

int64_t DeadlineWheel::BucketOf(double at) {
  if (!(at < kFarOff)) return static_cast<int64_t>(kFarOff) * kBucketsPerSecond;
  if (at <= 0) return 0;
  return static_cast<int64_t>(std::floor(at * kBucketsPerSecond));
}

void DeadlineWheel::Add(double at, uint32_t slot, uint32_t waitSeq) {
  if (std::isnan(at)) at = std::numeric_limits<double>::infinity();
  Put({at, nextOrder_++, slot, waitSeq});
}

void DeadlineWheel::Put(const Entry& e) {
  ++size_;
  const int64_t bucket = std::max(BucketOf(e.at), cursor_);
  if (bucket - cursor_ < kBuckets) {
    uint32_t n = freeNodes_;
    if (n != kNone) {
      freeNodes_ = nodes_[n].next;
    } else {
      n = static_cast<uint32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    nodes_[n].entry = e;
    Append(buckets_[static_cast<size_t>(bucket & (kBuckets - 1))], n);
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

void DeadlineWheel::Append(List& list, uint32_t node) {
  nodes_[node].next = kNone;
  if (list.tail == kNone)
    list.head = node;
  else
    nodes_[list.tail].next = node;
  list.tail = node;
}

// Freed nodes are reused first, so the entries filed in a frame lie close together.
void DeadlineWheel::Free(uint32_t node) {
  nodes_[node].next = freeNodes_;
  freeNodes_ = node;
}

void DeadlineWheel::TakeFrom(List& bucket, double limit, std::vector<Entry>& out) {
  Sift(bucket, [limit, &out](const Entry& e) {
    if (!(e.at <= limit)) return false;  // a NaN deadline never comes due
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
  for (List& bucket : buckets_) {
    for (uint32_t n = bucket.head; n != kNone; n = nodes_[n].next) all.push_back(nodes_[n].entry);
    bucket = {};
  }
  nodes_.clear();
  freeNodes_ = kNone;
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
