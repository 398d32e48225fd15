/*
 * Checks that textures with a deferred paint come out the same whether a TexturePainter thread or
 * the first reader paints them. Start queues a texture, Wait lets the queue run dry, and the main
 * thread takes over the finished result when it first reads the picture. Seen records the thread
 * and number of runs, while Gate holds a painter thread inside a paint so that the tests can act
 * at a known moment. With a one-thread painter, a held gate also keeps later pictures in the
 * queue.
 */
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderAssets.h"
#include "engine/render/TexturePaint.h"
#include "engine/render/TexturePainter.h"

using namespace engine;

namespace {

using Painter = std::function<void(Texture&)>;

// Which thread ran a paint, written by the painter and read after the painter threads are idle.
struct Seen {
  // Guards both fields below, as Mark runs on whichever thread does the painting.
  std::mutex mutex;
  std::thread::id thread;
  int runs = 0;
  void Mark() {
    std::lock_guard<std::mutex> lock(mutex);
    thread = std::this_thread::get_id();
    ++runs;
  }
  std::thread::id Thread() {
    std::lock_guard<std::mutex> lock(mutex);
    return thread;
  }
};

// Wraps a paint so that its run is recorded before it draws. The shared pointer keeps the record
// alive for as long as any copy of the paint exists.
Painter Watched(std::shared_ptr<Seen> seen, Painter paint) {
  return [seen = std::move(seen), paint = std::move(paint)](Texture& t) {
    seen->Mark();
    paint(t);
  };
}

// A paint that holds its painter thread until released: it says when it began, then waits.
struct Gate {
  // Promises can be set only once, so a gate serves a single run of a single paint. The pair must
  // stay declared before open, which is initialised from release.
  std::promise<void> started, release;
  std::shared_future<void> open = release.get_future().share();
  Painter Holding(Color fill) {
    // Captures the gate by address, so the gate has to outlive the paint; the tests declare it
    // before the texture.
    return [this, fill](Texture& t) {
      started.set_value();
      open.wait();
      t.Fill(fill);
    };
  }
  // Returns once the paint is running, and can be called once per gate because a promise hands out
  // one future.
  void AwaitStart() { started.get_future().wait(); }
  void Release() { release.set_value(); }
};

// Soft-edged art of the kinds the game paints: transcendental shading, blending, a picture that
// changes its own sampling and size.
std::vector<std::pair<std::string, Painter>> Painters() {
  return {
      {"rings",
       [](Texture& t) {
         for (int y = 0; y < t.height(); ++y)
           for (int x = 0; x < t.width(); ++x) {
             // The centre (20, 15) is that of the 40 by 30 test picture. The farthest pixel
             // centre, at (0.5, 0.5), gives r of about 1.215, so the alpha below stays positive at
             // about 0.15.
             const float r = std::hypot(x + 0.5f - 20.0f, y + 0.5f - 15.0f) / 20.0f;
             // Scaled to 0..1, since pow with a negative base and a fractional exponent would give
             // NaN.
             const float wave = 0.5f + 0.5f * std::cos(std::atan2(y - 15.0f, x - 20.0f) * 7.0f);
             t.SetPixel(x, y, Color(std::pow(wave, 6.0f), std::exp(-r * r * 9.0f), r / 3.0f, 1 - r * 0.7f));
           }
       }},
      {"blended",
       [](Texture& t) {
         t.Fill(Color(0.2f, 0.4f, 0.6f, 0.5f));
         // The row wraps at the height: in a 40 by 30 picture, x = 30 lands on row 0 again.
         for (int x = 0; x < t.width(); ++x) t.BlendPixel(x, x % t.height(), Color(1, 0.1f, 0.3f, 0.37f));
       }},
      {"resized, point filtered",
       [](Texture& t) {
         t.filter = TextureFilter::Point;
         t.wrap = TextureWrap::Repeat;
         t.SetName("renamed");
         t.Resize(7, 3, Color(0.3f, 0.3f, 0.9f, 1));
         // The last pixel of the new 7 by 3 size, valid only after the resize.
         t.SetPixel(6, 2, Color::White());
       }},
  };
}

TEST(TexturePainter, PicturesPaintedAheadEqualThosePaintedOnFirstUse) {
  const std::thread::id main = std::this_thread::get_id();
  for (const auto& [name, paint] : Painters()) {
    auto aheadSeen = std::make_shared<Seen>(), hereSeen = std::make_shared<Seen>();
    Texture ahead("pic", 40, 30, Watched(aheadSeen, paint));
    Texture here("pic", 40, 30, Watched(hereSeen, paint));
    {
      TexturePainter painter(2);
      EXPECT_TRUE(painter.Start(ahead)) << name;
      EXPECT_FALSE(painter.Start(ahead)) << name << ": queued once";
      // Without this the painter could be destroyed with the picture still queued, and the paint
      // would then fall to the main thread.
      painter.Wait();
      ASSERT_TRUE(ahead.pendingPaint()) << name << ": handed over on first use, by the main thread";
      EXPECT_TRUE(ahead.pendingPaint()->done()) << name;
    }
    EXPECT_NE(aheadSeen->Thread(), main) << name;
    // This read takes over the painted result, with the painter already gone; the same call on the
    // other texture paints on the spot.
    EXPECT_EQ(ahead.pixels(), here.pixels()) << name;
    EXPECT_EQ(hereSeen->Thread(), main) << name;
    // Still one run after the read, so the result was adopted and not painted a second time.
    EXPECT_EQ(aheadSeen->runs, 1) << name;
    EXPECT_EQ(ahead.pendingPaint(), nullptr) << name;
    EXPECT_EQ(ahead.width(), here.width()) << name;
    EXPECT_EQ(ahead.height(), here.height()) << name;
    EXPECT_EQ(ahead.name(), here.name()) << name;
    // One of the paints changes the name, size, filter and wrap, so these must travel with the
    // pixels.
    EXPECT_EQ(ahead.filter, here.filter) << name;
    EXPECT_EQ(ahead.wrap, here.wrap) << name;
    EXPECT_GT(ahead.version(), 1u) << name;
  }
}

TEST(TexturePainter, TheMainThreadsOwnChangesOfThePictureWinOverAPaintAhead) {
  // A copy shares the paint and both get its pixels; sampling set on the main thread before the
  // paint is kept when the painter leaves it alone.
  auto seen = std::make_shared<Seen>();
  Texture original("shared", 4, 4, Watched(seen, [](Texture& t) { t.Fill(Color(1, 0, 0, 1)); }));
  original.filter = TextureFilter::Point;
  // Copied before anything is painted, and only the original is started. The single run checked
  // below shows that the copy did not paint for itself.
  Texture copy = original;
  {
    TexturePainter painter(1);
    painter.Start(original);
    painter.Wait();
  }
  EXPECT_EQ(copy.GetPixel(3, 3), Color(1, 0, 0, 1));
  EXPECT_EQ(original.GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(original.filter, TextureFilter::Point);
  EXPECT_EQ(seen->runs, 1);

  // Replaced while the paint runs or waits in the queue: the main thread's picture stays.
  using Change = std::function<void(Texture&)>;
  const std::vector<std::pair<const char*, Change>> changes = {
      {"Resize", [](Texture& t) { t.Resize(2, 1, Color::Black()); }},
      {"SetPixels", [](Texture& t) { ASSERT_TRUE(t.SetPixels(std::vector<uint8_t>(5 * 5 * 4, 9))); }},
  };
  for (const auto& [name, change] : changes) {
    Gate gate;
    Texture running("running", 5, 5, gate.Holding(Color::White()));
    Texture queued("queued", 5, 5, [](Texture& t) { t.Fill(Color::White()); });
    std::vector<uint8_t> expected;
    {
      TexturePainter painter(1);
      painter.Start(running);
      painter.Start(queued);
      gate.AwaitStart();
      // The gate is still closed, so one picture is changed in the middle of its paint and the
      // other while it waits in the queue.
      for (Texture* t : {&running, &queued}) change(*t);
      // Must come before Wait, which would otherwise wait for a paint that cannot finish.
      gate.Release();
      painter.Wait();
    }
    Texture reference("reference", 5, 5);
    // The same change on a texture without a paint gives the expected picture; any white from the
    // late paint would differ from it.
    change(reference);
    for (Texture* t : {&running, &queued}) {
      EXPECT_EQ(t->pendingPaint(), nullptr) << name;
      EXPECT_EQ(t->width(), reference.width()) << name;
      EXPECT_EQ(t->pixels(), reference.pixels()) << name << " " << t->name();
    }
  }
}

TEST(TexturePainter, APictureReadWhileItsPaintWaitsInTheQueuePaintsAtOnceOnTheMainThread) {
  Gate gate;
  Texture busy("busy", 2, 2, gate.Holding(Color::White()));
  auto seen = std::make_shared<Seen>();
  Texture waiting("waiting", 2, 2, Watched(seen, [](Texture& t) { t.SetPixel(1, 1, Color(0, 1, 0, 1)); }));
  TexturePainter painter(1);
  painter.Start(busy);
  painter.Start(waiting);
  gate.AwaitStart();
  // The only painter thread is held, so this read would hang if it waited for the queue instead of
  // painting here.
  EXPECT_EQ(waiting.GetPixel(1, 1), Color(0, 1, 0, 1));
  EXPECT_EQ(seen->Thread(), std::this_thread::get_id());
  // Opened before busy is read, because that read waits for the running paint.
  gate.Release();
  EXPECT_EQ(busy.GetPixel(0, 0), Color::White()) << "the read waits for the paint running elsewhere";
  painter.Wait();
  // Still one run after the queue has emptied: the painter skipped the entry that was already
  // painted.
  EXPECT_EQ(seen->runs, 1);
}

TEST(TexturePainter, StoppingWithPaintsRunningAndQueuedLeavesEveryPictureWhole) {
  Gate gate;
  Texture running("running", 3, 3, gate.Holding(Color(0, 0, 1, 1)));
  std::vector<std::unique_ptr<Texture>> queued;
  for (int i = 0; i < 4; ++i)
    queued.push_back(std::make_unique<Texture>(
        "queued", 3, 3, [i](Texture& t) { t.Fill(Color(static_cast<float>(i) / 4.0f, 1, 0, 1)); }));
  auto painter = std::make_unique<TexturePainter>(1);
  painter->Start(running);
  for (const auto& t : queued) painter->Start(*t);
  // Makes sure the first paint has begun before the stop, so that it counts as running and not as
  // queued.
  gate.AwaitStart();
  // Stopped on another thread: it waits for the running paint, the queued ones are the main
  // thread's to paint whenever the painter gets to them.
  std::thread stopper([&painter] { painter.reset(); });
  // The gate is still closed during these reads, so they cannot depend on the painter finishing.
  // Comparing with a one-pixel texture of the same colour puts both sides through the same
  // conversion to bytes.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(queued[static_cast<size_t>(i)]->GetPixel(2, 2),
              Texture("byte", 1, 1, Color(static_cast<float>(i) / 4.0f, 1, 0, 1)).GetPixel(0, 0));
  // Has to precede the join: the stopper waits for the running paint, which waits for this.
  gate.Release();
  stopper.join();
  EXPECT_EQ(running.GetPixel(1, 1), Color(0, 0, 1, 1));
  // A stopped-at-birth painter paints nothing ahead.
  TexturePainter none(0);
  Texture later("later", 1, 1, [](Texture& t) { t.Fill(Color::White()); });
  // With no threads the picture is refused, and the read below paints it on the spot.
  EXPECT_FALSE(none.Start(later));
  EXPECT_EQ(later.GetPixel(0, 0), Color::White());
}

TEST(TexturePainter, AStoppedPainterStartsItsThreadsAgainForTheNextPicture) {
  TexturePainter painter(1);
  auto before = std::make_shared<Seen>();
  Texture first("first", 2, 2, Watched(before, [](Texture& t) { t.Fill(Color::White()); }));
  ASSERT_TRUE(painter.Start(first));
  painter.Wait();
  painter.Stop();
  EXPECT_NE(before->Thread(), std::this_thread::get_id());
  // The window stops its painter on closing; a window opened after it paints ahead again.
  auto after = std::make_shared<Seen>();
  Texture second("second", 2, 2, Watched(after, [](Texture& t) { t.Fill(Color(1, 0, 0, 1)); }));
  ASSERT_TRUE(painter.Start(second));
  painter.Wait();
  EXPECT_EQ(after->runs, 1);
  EXPECT_NE(after->Thread(), std::this_thread::get_id());
  EXPECT_EQ(second.GetPixel(1, 1), Color(1, 0, 0, 1));
  // Checked again after the read, which must use the finished paint and not run it anew.
  EXPECT_EQ(after->runs, 1);
}

TEST(TexturePainter, RegisteredPicturesAreQueuedOnceAndAgainOnlyWhenTheRegistriesGrow) {
  TextureRegistry::Clear();
  SpriteRegistry::Clear();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::shared_ptr<Seen>> seen;
  // Makes a texture with a deferred paint and its own record in seen, in order of creation.
  auto pending = [&seen](const std::string& name) {
    seen.push_back(std::make_shared<Seen>());
    return std::make_shared<Texture>(name, 8, 8, Watched(seen.back(), [](Texture& t) { t.Fill(Color::White()); }));
  };
  const auto both = pending("Both");
  TextureRegistry::Register("Both", both);
  SpriteRegistry::Register("Both", std::make_shared<Sprite>("Both", both));
  TextureRegistry::Register("Alone", pending("Alone"));
  SpriteRegistry::Register("SpriteOnly", std::make_shared<Sprite>("SpriteOnly", pending("SpriteOnly")));
  TextureRegistry::Register("Plain", std::make_shared<Texture>("Plain", 2, 2, Color::Black()));
  {
    TexturePainter painter(2);
    // Both, Alone and SpriteOnly. Both sits in the two registries but counts once, and Plain has
    // no paint to run.
    EXPECT_EQ(painter.StartRegistered(), 3);
    EXPECT_EQ(painter.StartRegistered(), 0);
    TextureRegistry::Register("Late", pending("Late"));
    // Only the newcomer is queued; the three from before are not counted again.
    EXPECT_EQ(painter.StartRegistered(), 1);
    painter.Wait();
  }
  for (const auto& s : seen) {
    EXPECT_EQ(s->runs, 1);
    EXPECT_NE(s->Thread(), main);
  }
  EXPECT_EQ(TextureRegistry::Get("Both")->GetPixel(7, 7), Color::White());
  TextureRegistry::Clear();
  SpriteRegistry::Clear();
}

}  // namespace
