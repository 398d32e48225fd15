#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "engine/core/DeadlineWheel.h"

using engine::DeadlineWheel;

namespace {

using Entry = DeadlineWheel::Entry;

std::vector<uint32_t> Slots(const std::vector<Entry>& v) {
  std::vector<uint32_t> out;
  for (const Entry& e : v) out.push_back(e.slot);
  return out;
}

std::vector<uint32_t> Take(DeadlineWheel& w, double limit) {
  std::vector<Entry> out;
  w.TakeDue(limit, out);
  return Slots(out);
}

// Deadlines in one bucket, across buckets, past the wheel's span and equal ones: each take gives
// what is due by its limit in deadline order, equal deadlines in filing order, and keeps the rest.
TEST(DeadlineWheelTest, TakesWhatIsDueInDeadlineThenFilingOrder) {
  DeadlineWheel w;
  const std::vector<std::pair<double, uint32_t>> filed = {
      {0.5, 1}, {0.001, 2}, {0.003, 3}, {0.002, 4}, {0.5, 5}, {20.0, 6}, {17.0, 7}, {0.25, 8}, {0.5, 9}, {16.5, 10},
  };
  for (const auto& [at, slot] : filed) w.Add(at, slot, 0);
  EXPECT_EQ(w.size(), filed.size());

  const struct {
    double limit;
    std::vector<uint32_t> want;
  } steps[] = {
      {0.0, {}},
      {0.0025, {2, 4}},        // inside the first bucket: only the two due
      {0.0025, {}},            // nothing twice
      {0.5, {3, 8, 1, 5, 9}},  // equal deadlines in the order they were filed
      {16.9, {10}},            // past the span when filed, moved in as the wheel turned
      {1e6, {7, 6}},           // one step longer than the whole span
      {2e6, {}},
  };
  for (const auto& s : steps) EXPECT_EQ(Take(w, s.limit), s.want) << "limit " << s.limit;
  EXPECT_EQ(w.size(), 0u);
}

// A deadline already passed is due at the next take; NaN and infinity never are.
TEST(DeadlineWheelTest, PastDeadlinesComeAtOnceAndEndlessOnesNever) {
  DeadlineWheel w;
  EXPECT_TRUE(Take(w, 3.0).empty());  // the wheel has turned to 3 s
  w.Add(1.0, 1, 0);
  w.Add(-5.0, 2, 0);
  w.Add(std::numeric_limits<double>::quiet_NaN(), 3, 0);
  w.Add(std::numeric_limits<double>::infinity(), 4, 0);
  w.Add(3.5, 5, 0);
  EXPECT_EQ(Take(w, 3.0), (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(Take(w, 1e300), (std::vector<uint32_t>{5}));
  EXPECT_EQ(w.size(), 2u);
  EXPECT_TRUE(Take(w, std::numeric_limits<double>::max()).empty());
}

// An entry filed again keeps its place among equal deadlines filed after it.
TEST(DeadlineWheelTest, ReFiledEntryKeepsItsPlace) {
  DeadlineWheel w;
  w.Add(1.0, 1, 7);
  std::vector<Entry> out;
  w.TakeDue(1.0, out);
  ASSERT_EQ(out.size(), 1u);
  w.Add(1.0, 2, 0);
  w.Put(out[0]);
  out.clear();
  w.TakeDue(1.0, out);
  EXPECT_EQ(Slots(out), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(out[0].waitSeq, 7u);
}

// What `out` holds already stays first and in its place; only what is taken is ordered, whether
// a bucket is handed over whole, split, or filed out of order.
TEST(DeadlineWheelTest, TakeAppendsAfterWhatOutHolds) {
  DeadlineWheel w;
  for (uint32_t slot : {1u, 2u, 3u}) w.Add(0.5, slot, 0);  // one bucket, in order
  w.Add(0.512, 4, 0);
  w.Add(0.511, 5, 0);  // the next bucket, out of order
  w.Add(0.9, 6, 0);
  std::vector<Entry> out = {{5.0, 99, 100, 0}, {4.0, 98, 101, 0}};  // not in order, and later
  w.TakeDue(0.5115, out);                                           // splits the second bucket
  EXPECT_EQ(Slots(out), (std::vector<uint32_t>{100, 101, 1, 2, 3, 5}));
  w.TakeDue(1.0, out);
  EXPECT_EQ(Slots(out), (std::vector<uint32_t>{100, 101, 1, 2, 3, 5, 4, 6}));
  EXPECT_EQ(w.size(), 0u);
}

TEST(DeadlineWheelTest, PruneDropsOnlyStaleEntries) {
  DeadlineWheel w;
  for (uint32_t i = 0; i < 100; ++i) w.Add(0.1 * i, i, i % 3);  // near and past the span
  w.Prune([](const Entry& e) { return e.waitSeq == 1; });
  EXPECT_EQ(w.size(), 67u);
  std::vector<Entry> out;
  w.TakeDue(1e9, out);
  ASSERT_EQ(out.size(), 67u);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_NE(out[i].waitSeq, 1u);
    if (i > 0) {
      EXPECT_LT(out[i - 1].at, out[i].at);
    }
  }
}

// Against a sorted list, over frames of random lengths (some longer than the span), with
// entries filed between takes at random distances, re-filed and pruned.
TEST(DeadlineWheelTest, AgreesWithASortedListOverManyFrames) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  DeadlineWheel w;
  struct Ref {
    double at;
    uint64_t order;
    uint32_t slot;
  };
  std::vector<Ref> ref;
  uint64_t order = 0;
  uint32_t nextSlot = 0;
  double now = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    const int adds = static_cast<int>(unit(rng) * 8);
    for (int a = 0; a < adds; ++a) {
      const double pick = unit(rng);
      // Some deadlines fall on round times so equal ones meet.
      const double in = pick < 0.3 ? std::floor(unit(rng) * 4) * 0.25 : pick < 0.9 ? unit(rng) * 3 : unit(rng) * 60;
      w.Add(now + in, nextSlot, 0);
      ref.push_back({now + in, order++, nextSlot++});
    }
    const double r = unit(rng);
    now += r < 0.002 ? 30.0 : r < 0.5 ? 1.0 / 60 : unit(rng) * 0.2;
    std::vector<Entry> got;
    w.TakeDue(now, got);
    std::stable_sort(ref.begin(), ref.end(),
                     [](const Ref& a, const Ref& b) { return std::tie(a.at, a.order) < std::tie(b.at, b.order); });
    std::vector<uint32_t> want;
    size_t k = 0;
    while (k < ref.size() && ref[k].at <= now) want.push_back(ref[k++].slot);
    ref.erase(ref.begin(), ref.begin() + static_cast<std::ptrdiff_t>(k));
    ASSERT_EQ(Slots(got), want) << "frame " << frame;
    // Every tenth frame the first due entry is filed again, as a wait begun in its frame is.
    if (frame % 10 == 0 && !got.empty()) {
      w.Put(got[0]);
      ref.insert(ref.begin(), {got[0].at, got[0].order, got[0].slot});
    }
    if (frame % 500 == 499) {
      w.Prune([](const Entry& e) { return e.slot % 2 == 0; });
      ref.erase(std::remove_if(ref.begin(), ref.end(), [](const Ref& e) { return e.slot % 2 == 0; }), ref.end());
    }
    ASSERT_EQ(w.size(), ref.size()) << "frame " << frame;
  }
}

}  // namespace
