// gunsheet OUT.png [ASSETS_DIR]: the guns' contact sheet (see CMakeLists.txt).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "content/art/GunPictures.h"
#include "content/guns/GunAssets.h"
#include "content/guns/GunLook.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Texture.h"

namespace {

// Side of one picture in pixels. Each gun takes two cells, one above the other: the side view on
// top and the view in the hand below.
constexpr int kCell = 160;
constexpr int kColumns = 8;

// Behind and above the right shoulder, the barrel pointing away, as the level's camera sees it.
engine::Matrix4 HandPose() {
  // The right-hand factor acts first: the gun turns 160 degrees about Y, then tilts 14 degrees
  // about X.
  return glm::mat4_cast(engine::math::FromEuler(engine::Vector3(14, 0, 0))) *
         glm::mat4_cast(engine::math::FromEuler(engine::Vector3(0, 160, 0)));
}

// Blends a picture over the sheet by its alpha. Nothing is clipped, so the picture has to fit
// inside the sheet at the given corner.
void Paste(std::vector<uint8_t>& sheet, int width, const engine::Texture& t, int left, int top) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      // Rows are read from the last to the first, because the texture's row 0 is the bottom one
      // and the sheet's is the top.
      const engine::Color c = t.GetPixel(x, t.height() - 1 - y);
      uint8_t* p = &sheet[(static_cast<size_t>(top + y) * width + left + x) * 3];
      for (int k = 0; k < 3; ++k) {
        const float under = p[k] / 255.0f;
        const float over = k == 0 ? c.r : k == 1 ? c.g : c.b;
        // The added 0.5 rounds to the nearest byte: white at alpha 0.5 over black gives 127.5 +
        // 0.5, stored as 128.
        p[k] = static_cast<uint8_t>(std::clamp(under + (over - under) * c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: gunsheet OUT.png [ASSETS_DIR]\n";
    return 2;
  }
  if (argc > 2) engine::Assets::SetRoot(argv[2]);
  engine::Runtime rt;
  content::RegisterGunModels();
  const int guns = content::kGunCount + 3;
  // Rounds up, so a part-filled row still gets its place: 17 guns would need (17 + 7) / 8 = 3
  // rows.
  const int rows = (guns + kColumns - 1) / kColumns;
  const int width = kColumns * kCell, height = rows * 2 * kCell;
  // The home screen's deep blue under the pictures.
  std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < sheet.size(); i += 3) sheet[i] = 0x1B, sheet[i + 1] = 0x1F, sheet[i + 2] = 0x4B;
  for (int i = 0; i < guns; ++i) {
    // A row is two cells high, so i = 9 lands in column 1 at left 160, top 320.
    const int left = (i % kColumns) * kCell, top = (i / kColumns) * 2 * kCell;
    std::vector<engine::FlatPiece> held;
    if (i < content::kGunCount) {
      Paste(sheet, width, *content::MakeGunPicture(i + 1)->texture(), left, top);
      const engine::Entity* gun = engine::Templates::Get(std::string(content::kGunsPrefabFolder) + "/" + std::to_string(i + 1));
      // Without a template the list stays empty, and the hand view has no pieces to draw.
      if (gun) held = engine::FlatPiecesUnder(*gun);
    } else {
      // The last three entries are the super guns, numbered from 0 here; both their views are
      // drawn straight from the look's pieces.
      const content::GunLook look = content::SuperGunLook(i - content::kGunCount);
      engine::Texture side("side", kCell, kCell);
      engine::PaintFlat(side, engine::FlatTriangles(content::LookPieces(look), content::GunSidePose()), 8, 3,
                        engine::Color::FromHex(0x222222));
      Paste(sheet, width, side, left, top);
      held = content::LookPieces(look);
    }
    engine::Texture hand("hand", kCell, kCell);
    engine::PaintFlat(hand, engine::FlatTriangles(held, HandPose()), 8, 3, engine::Color::FromHex(0x222222));
    Paste(sheet, width, hand, left, top + kCell);
  }
  if (!stbi_write_png(argv[1], width, height, 3, sheet.data(), width * 3)) {
    std::cerr << "gunsheet: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << argv[1] << ": " << content::kGunCount << " guns and 3 super guns\n";
  return 0;
}
