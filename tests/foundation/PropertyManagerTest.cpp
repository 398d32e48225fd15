#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/PropertyManager.h"
#include "foundation/SaveDataCom.h"
#include "tests/ExpectFaults.h"

namespace {

// Each test starts from the default save record (no file) and a runtime of its own.
class PropertyManagerTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
};

TEST_F(PropertyManagerTest, ReadsTheGunTableOnceAtCreation) {
  PropertyManager* m = PropertyManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->_isInit);
  EXPECT_TRUE(m->entity().scene()->isPersistent());
  ASSERT_EQ(m->GunPropList.size(), 40u);
  // Row = gun level - 1; the table's own index column agrees.
  for (int i : {0, 1, 20, 39}) EXPECT_EQ(m->GetGunProp(i).resourceID, std::to_string(i));
  const std::string firstPrice = m->GetGunProp(0).planePrice;
  // Once per run: a later variant does not change what was read.
  SaveDataCom::Instance().GunProp = "B";
  m->InitGunProp();
  EXPECT_EQ(m->GetGunProp(0).planePrice, firstPrice);
}

TEST_F(PropertyManagerTest, RowsOutsideTheTableAreOutOfRange) {
  PropertyManager* m = PropertyManager::Instance();
  for (int i : {-1, 40, 1000}) EXPECT_THROW(m->GetGunProp(i), std::out_of_range) << i;
}

TEST_F(PropertyManagerTest, TheSavedVariantChoosesTheTable) {
  SaveDataCom::Instance().GunProp = "B";
  EXPECT_EQ(PropertyManager::GunTableAsset(), "Data/GunsPropertyB");
  PropertyManager* b = PropertyManager::Instance();
  const std::string priceB = b->GetGunProp(5).planePrice;
  SaveDataCom::Instance().GunProp = std::nullopt;
  EXPECT_EQ(PropertyManager::GunTableAsset(), "Data/GunsProperty");
  b->_isInit = false;
  b->InitGunProp();
  EXPECT_NE(b->GetGunProp(5).planePrice, priceB);
}

TEST_F(PropertyManagerTest, AMissingTableRaisesAndIsTriedAgain) {
  const ExpectFaults declared{"Asset 'Data/GunsPropertyNowhere' (engine::TextAsset) not found",
                              "Exception in OnCreate of Vardel Single ofPropertyManager (PropertyMana",
                              "PropertyManager: Data/GunsPropertyNowhere: the asset is missing"};
  SaveDataCom::Instance().GunProp = "Nowhere";
  engine::LogCapture log;
  PropertyManager* m = PropertyManager::Instance();  // the creation step's error is contained
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->_isInit);
  EXPECT_TRUE(log.ContainsError("Data/GunsPropertyNowhere"));
  EXPECT_THROW(m->GetGunProp(0), std::runtime_error);
  SaveDataCom::Instance().GunProp = std::nullopt;
  EXPECT_EQ(m->GetGunProp(0).resourceID, "0");  // read on first use once the table is there
}

}  // namespace
