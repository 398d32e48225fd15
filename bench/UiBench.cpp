#include <benchmark/benchmark.h>

#include "bench/PerfTable.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace {

using namespace engine::ui;

constexpr int kGraphics = 500;

// A screen of 500 graphics: 10 panels of 49 buttons with labels, all overlapping the centre.
engine::Entity* BuildScreen() {
  engine::Entity* root = engine::Entity::CreateWith<UiTransform>("Canvas");
  root->Add<Canvas>();
  root->Add<ScreenScaler>();
  int made = 0;
  while (made < kGraphics) {
    engine::Entity* panel = engine::Entity::CreateWith<UiTransform>("panel", &root->transform());
    panel->transformAs<UiTransform>().SetSizeDelta({1000, 1800});
    panel->Add<Image>();
    ++made;
    for (int i = 0; i < 24 && made < kGraphics; ++i) {
      engine::Entity* b = engine::Entity::CreateWith<UiTransform>("button", &panel->transform());
      auto& ui = b->transformAs<UiTransform>();
      ui.SetSizeDelta({300, 120});
      ui.SetAnchoredPosition({static_cast<float>((i % 4) * 10), static_cast<float>((i / 4) * 10)});
      b->Add<Image>();
      b->Add<Button>();
      ++made;
      if (made < kGraphics) {
        engine::Entity* label = engine::Entity::CreateWith<UiTransform>("label", &b->transform());
        label->transformAs<UiTransform>().SetSizeDelta({280, 100});
        label->Add<Text>()->SetText("Label");
        ++made;
      }
    }
  }
  return root;
}

// Every graphic is tested: the point lies outside all of them (the worst case for the topmost
// hit as well as the cost of listing all).
void BM_UiHitTest500(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  Install(rt);
  BuildScreen();
  rt.Step(1 / 60.0f);
  EventSystem& es = *EventSystem::Current();
  const engine::Vector2 miss(5, 5);
  for (auto _ : state) benchmark::DoNotOptimize(es.HitAt(miss));
}
BENCHMARK(BM_UiHitTest500)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_UiHitTest500, "UI hit test of one pointer event over a canvas of 500 graphics", "at most 20 us", 0.001,
         "us", 20);

// A full tap (down and up dispatched, hover, selection, click) over the same screen.
void BM_UiTapDispatch500(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  Install(rt);
  BuildScreen();
  rt.Step(1 / 60.0f);
  EventSystem& es = *EventSystem::Current();
  const engine::Vector2 centre(540, 960);
  for (auto _ : state) {
    es.Dispatch({engine::PointerEvent::Kind::Down, centre});
    es.Dispatch({engine::PointerEvent::Kind::Up, centre});
  }
}
BENCHMARK(BM_UiTapDispatch500)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A sibling moved to the front (a dragged gun every frame) makes the next hit test rebuild the
// draw order.
void BM_UiReorderThenHitTest500(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  Install(rt);
  engine::Entity* root = BuildScreen();
  rt.Step(1 / 60.0f);
  EventSystem& es = *EventSystem::Current();
  engine::Transform* first = root->transform().GetChild(0);
  for (auto _ : state) {
    first->GetChild(0)->SetAsLastSibling();
    benchmark::DoNotOptimize(es.HitAt({540, 960}));
  }
}
BENCHMARK(BM_UiReorderThenHitTest500)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
