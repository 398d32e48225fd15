// The fonts travel with the assets: they are found there first (read through SDL, as a phone's
// app package serves them), fontconfig's are the fall-back, and each shipped font has its
// licence beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/backends/FontLocator.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/TempFolder.h"
#include "tests/backends/GlFixture.h"

namespace {
namespace fs = std::filesystem;
using backends_test::GlFixture;
using backends_test::Picture;
using engine::Assets;
using engine::backends::FontLocator;

class FontLocatorTest : public GlFixture {
 protected:
  void TearDown() override {
    Assets::SetRoot(root_);
    GlFixture::TearDown();
  }
  // One line of Latin and one of Chinese, drawn by a renderer that looked for its fonts now.
  Picture Words() {
    renderer = std::make_unique<engine::backends::FrameRenderer>();
    engine::Entity* canvas = Canvas();
    for (const auto& [name, text, top] :
         {std::tuple{"Latin", "Level 12 passed", 0.2f}, {"Chinese", "关卡完成", 0.6f}}) {
      auto* t = Child(canvas, name, {0, top}, {1, top + 0.2f})->Add<engine::ui::Text>();
      t->SetText(text);
      t->SetFontSize(70);
      t->SetColor(engine::Color(1, 1, 1));
    }
    Draw();
    const Picture p = Draw();
    engine::DestroyNow(canvas);
    return p;
  }
  fs::path root_ = Assets::Root();
};

TEST_F(FontLocatorTest, TheShippedFontsComeFirstAndFontconfigsAfter) {
  EXPECT_EQ(FontLocator::Latin(), (root_ / FontLocator::kLatinAsset).string());
  EXPECT_EQ(FontLocator::Chinese(), (root_ / FontLocator::kChineseAsset).string());
  const Picture shipped = Words();
  EXPECT_EQ(renderer->text().FontFileFor(U'L'), (root_ / FontLocator::kLatinAsset).string());
  EXPECT_EQ(renderer->text().FontFileFor(U'关'), (root_ / FontLocator::kChineseAsset).string());

  test_support::TempFolder bare;  // assets without fonts
  Assets::SetRoot(bare.path());
  EXPECT_EQ(FontLocator::Shipped(FontLocator::kLatinAsset), "");
  EXPECT_EQ(FontLocator::Latin(), FontLocator::Find("DejaVu Sans"));
  EXPECT_EQ(FontLocator::Chinese(), FontLocator::FindChinese());
  ASSERT_NE(FontLocator::Latin(), "") << "fonts-dejavu-core";
  ASSERT_NE(FontLocator::Chinese(), "") << "fonts-wqy-microhei";
  const Picture found = Words();
  EXPECT_EQ(renderer->text().FontFileFor(U'L'), FontLocator::Find("DejaVu Sans"));
  // The shipped files are Debian's own (fonts-dejavu-core 2.37, fonts-wqy-microhei 0.2.0-beta):
  // the pictures are the same.
  ASSERT_EQ(found.width(), shipped.width());
  EXPECT_EQ(found.Difference(shipped, {0, 0, shipped.width(), shipped.height()}), 0.0);
  EXPECT_GT(shipped.CountIf({0, 0, shipped.width(), shipped.height()}, [](backends_test::Rgb c) { return c.r > 128; }),
            500)
      << "the words are drawn";
}

TEST(ShippedFonts, EachHasItsLicenceBesideIt) {
  int fonts = 0;
  for (const auto& entry : fs::directory_iterator(Assets::Root() / "Fonts")) {
    const fs::path& f = entry.path();
    if (f.extension() != ".ttf" && f.extension() != ".ttc") continue;
    ++fonts;
    EXPECT_TRUE(fs::exists(f.parent_path() / (f.stem().string() + "-LICENSE.txt"))) << f;
  }
  EXPECT_EQ(fonts, 2);
}

}  // namespace
