// The generated art painted ahead on a painter thread, as the window does while it loads, against
// the same art painted on the main thread at its first read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/GunPictures.h"
#include "content/art/Markers.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePaint.h"
#include "engine/render/TexturePainter.h"

namespace {

using engine::Color;
using Make = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;

// Every painter of the art folder; the widget pictures by the names the catalogue draws them
// under (made again after the registered one is dropped).
std::vector<std::pair<std::string, Make>> Makers() {
  // The test calls each maker twice and needs two separate textures, so a maker must not hand back
  // a picture it made before. The gun makers ignore the name they are given and build from the
  // gun's number alone.
  std::vector<std::pair<std::string, Make>> out = {
      {"gun 1", [](const std::string&) { return content::MakeGunPicture(1); }},
      {"gun 37", [](const std::string&) { return content::MakeGunPicture(37); }},
      {"coin", [](const std::string& n) { return content::CoinPicture(n, 120); }},
      {"diamond", [](const std::string& n) { return content::DiamondPicture(n, 96); }},
      {"star", [](const std::string& n) { return content::StarPicture(n, 80, Color::White(), Color::Black(), 3); }},
      {"engineer",
       [](const std::string& n) { return content::PresenterPicture(n, 128, Color::White(), Color::Black(), true); }},
      {"salesman",
       [](const std::string& n) { return content::PresenterPicture(n, 128, Color::White(), Color::Black(), false); }},
      {"disc", [](const std::string& n) { return content::Disc(n, 64, 6, Color(0, 1, 0, 1), Color::White()); }},
      {"hand", [](const std::string& n) { return content::HandPointer(n, 128, Color::White(), Color::Black()); }},
      {"burst", [](const std::string& n) { return content::LightBurst(n, 128, 12, Color(1, 0.8f, 0.2f, 1)); }},
      {"triangle", [](const std::string& n) { return content::DownTriangle(n, 40, 30, Color::White()); }},
      {"play", [](const std::string& n) { return content::PlayMark(n, 64, 12, 20); }},
      {"rounded", [](const std::string& n) { return content::RoundedRect(n, 110, 55, Color::White()); }},
  };
  // The lambda copies the pointer, not the text. That holds after the loop because the names are
  // string literals, which live as long as the program.
  for (const char* name : {"ComResources/UI/Icon/Settings", "ComResources/UI/Icon/Wheel", "ComResources/UI/Icon/Vip",
                           "ComResources/UI/Icon/Video", "ComResources/UI/Icon/Gift", "ComResources/UI/Bin",
                           "ComResources/UI/LevelBadge", "ComResources/UI/Button/Rally", "ComResources/UI/Coin"})
    out.emplace_back(name, [name](const std::string&) {
      // Both registries are emptied first, since PictureFor returns the registered picture when
      // there is one and the second call would then yield the first call's texture. The earlier
      // picture survives its removal through the shared pointer the test holds.
      engine::SpriteRegistry::Remove(name);
      engine::TextureRegistry::Remove(name);
      return content::PictureFor(name, 144).sprite;
    });
  return out;
}

TEST(PaintedAhead, EveryArtPictureIsTheSameWhicheverThreadPaintsIt) {
  for (const auto& [what, make] : Makers()) {
    const auto ahead = make("Test/Ahead/" + what);
    const auto here = make("Test/Here/" + what);
    ASSERT_TRUE(ahead && ahead->texture() && here && here->texture()) << what;
    ASSERT_NE(ahead->texture(), here->texture()) << what;
    {
      // The block ends the painter before anything is compared. Start has to accept the texture
      // and Wait has to return first, so the paint is finished by the time the pixels are read.
      engine::TexturePainter painter(1);
      ASSERT_TRUE(painter.Start(*ahead->texture())) << what;
      painter.Wait();
    }
    // Checked before the pixels are read, because reading an unpainted texture paints it on the
    // reading thread. Without this line both pictures could be painted here and still compare
    // equal.
    ASSERT_TRUE(ahead->texture()->pendingPaint() && ahead->texture()->pendingPaint()->done()) << what;
    // The left side was painted by the painter; the right side is painted now, by this first read
    // on the test's own thread.
    EXPECT_EQ(ahead->texture()->pixels(), here->texture()->pixels()) << what;
    EXPECT_EQ(ahead->texture()->width(), here->texture()->width()) << what;
    // Clears whatever the makers left under the two test names. The widget pictures sit under
    // their catalogue names instead, so the last one made, asked for at 144, stays registered for
    // later tests.
    for (const std::string& name : {"Test/Ahead/" + what, "Test/Here/" + what}) {
      engine::SpriteRegistry::Remove(name);
      engine::TextureRegistry::Remove(name);
    }
  }
}

}  // namespace
