// The panels wear icons, not placeholders: the wheel's prize cards, the video buttons' film
// camera, the free double's gift and the store's padlocks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/art/GunPictures.h"
#include "content/art/RewardIcons.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "panels/RotateWheelPanel.h"
#include "shooting/play/LevelUpGiveCoinPanel.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::ui::Image;

// The plain path names the mark on panel buttons. The result panel's larger picture is checked
// under the same path with "64" added.
const char* kVideo = "ComResources/UI/VideoIcon";
const char* kLock = "ComResources/UI/Lock";

engine::Entity& Template(const std::string& path) {
  engine::Entity* tpl = engine::Templates::Get(path);
  EXPECT_NE(tpl, nullptr) << path;
  return *tpl;
}

// The name of the picture on the image under `root` whose path ends with `suffix` ("" if none).
std::string PictureAt(const engine::Entity& root, const std::string& suffix) {
  // Hidden images are searched too, and the first match wins. The length test comes first because
  // the subtraction is unsigned: a path shorter than the suffix would wrap to a huge start
  // position and make compare throw.
  for (Image* image : root.GetAllInChildren<Image>(true)) {
    const std::string path = image->entity().Path();
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return image->sprite() ? image->sprite()->name() : std::string("(none)");
  }
  // An image without a sprite gives "(none)" and a path that matches nothing gives "", so a
  // failure tells an empty image from a renamed or missing one.
  return "";
}

// Lists the pictures on the card's direct children, in child order, leaving out the card's own
// sprite. Repeats are kept, so a prize of three coins gives three equal entries.
std::vector<std::string> PicturesOn(const engine::Entity& card) {
  std::vector<std::string> out;
  for (engine::Transform* child : card.transform().children())
    if (Image* image = child->entity().Get<Image>(); image && image->sprite()) out.push_back(image->sprite()->name());
  return out;
}

// Members are built in the order they are declared, so the fault guard exists before the runtime
// and outlives it. SetUp runs after both, so the templates are registered with the runtime already
// up.
class PanelIcons : public ::testing::Test {
 protected:
  void SetUp() override { content::RegisterAll(); }
  const PartialWorldFaults partialWorld;
  engine::Runtime rt;
};

TEST_F(PanelIcons, TheWheelsPrizeCardsShowEachSectorsPrizeOnACardOfItsColour) {
  auto* panel = Template(std::string(content::kComPanelFolder) + "/RotateWheelPanel").GetInChildren<RotateWheelPanel>(true);
  ASSERT_NE(panel, nullptr);
  // Asserted rather than expected, because the loop below indexes this list by the rows of the
  // prize table. A new sector needs a row of its own there, in the same order as the list.
  ASSERT_EQ(panel->rewardIconList.size(), static_cast<size_t>(RotateWheelPanel::kSectors));
  const std::string coin = "ComResources/UI/PanelCoin";
  const std::vector<std::vector<std::string>> prizes = {
      {"ComResources/UI/Icon/Speed"},
      {coin},
      {content::GunKindPicture(content::GunKind::Pistol)->name()},
      {"ComResources/UI/PanelDiamond"},
      {coin, "ComResources/UI/RisingArrow"},
      {coin, coin, coin}};
  // Counts cards by tint, with red, green and blue joined as the key and alpha left out. Six cards
  // must give six keys; two cards sharing a tint would leave five and fail the last check.
  std::map<std::string, int> colours;
  for (size_t i = 0; i < prizes.size(); ++i) {
    SCOPED_TRACE(i);
    Image* card = panel->rewardIconList[i].Get();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->sprite(), nullptr);
    EXPECT_EQ(card->sprite()->name(), "ComResources/UI/PrizeCard");
    EXPECT_EQ(PicturesOn(card->entity()), prizes[i]);
    const engine::Color c = card->color();
    ++colours[std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b)];
  }
  EXPECT_EQ(colours.size(), prizes.size()) << "each sector's card has its own colour";
}

TEST_F(PanelIcons, VideoButtonsWearTheFilmCameraAndTheFreeDoubleAGift) {
  const std::string ui = std::string(content::kPanelFolder) + "/";
  auto* result = Template(ui + "LevelUpGiveCoinPanel").GetInChildren<LevelUpGiveCoinPanel>(true);
  ASSERT_NE(result, nullptr);
  // Both sprites are dereferenced below, so the test stops here if either is unset.
  ASSERT_TRUE(result->Ad && result->Free);
  // Shown at their pictures' own size: drawn at the face's.
  EXPECT_EQ(result->Ad->name(), std::string(kVideo) + "64");
  EXPECT_EQ(result->Free->name(), "ComResources/UI/FreeGift64");
  EXPECT_EQ(result->Ad->texture()->width(), content::kResultIconSize);
  EXPECT_EQ(result->Free->texture()->width(), content::kResultIconSize);
  ASSERT_NE(result->AdImage.Get(), nullptr);
  // Compares the sprites themselves, not their names: the image must already show the panel's own
  // Ad sprite in the template.
  EXPECT_EQ(result->AdImage->sprite(), result->Ad);

  const std::string com = std::string(content::kComPanelFolder) + "/";
  // Each pair is a template path and the end of the mark's path within it. The suffix includes the
  // button's name, so a mark on another button of the same panel doesn't match.
  const std::vector<std::pair<std::string, std::string>> marks = {
      {ui + "TryAgainUI", "movieButton/Play"},     {com + "PlayerLevelPanel", "btn_Ad/Mark"},
      {com + "SpeedPanel", "btn_Ad/Mark"},         {com + "OfflinePanel", "btn_Free/Mark"},
      {com + "NoDiamondTipsPanel", "addDiamondBtn/Mark"}, {com + "AirDropPanel", "btn_Ad/Mark"},
      {com + "VIPPanel", "btn_AD/Mark"},           {com + "SignInPanel", "btn_Double/Mark"},
      {com + "ADGiftPanel", "ADBtn/Play"}};
  for (const auto& [path, suffix] : marks) EXPECT_EQ(PictureAt(Template(path), suffix), kVideo) << path << " " << suffix;
}

TEST_F(PanelIcons, TheStoresLockedFacesShowThePadlock) {
  engine::Entity& store = Template(std::string(content::kComPanelFolder) + "/StorePanel");
  EXPECT_EQ(PictureAt(store, "WeaponItem/Unlocked/Lock"), kLock);
  EXPECT_EQ(PictureAt(store, "PrivilegeItem/CantBuy/Lock"), kLock);
}

}  // namespace
