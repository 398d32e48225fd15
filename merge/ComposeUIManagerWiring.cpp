// The home screen's references its builder must set: the status bar, the buttons and their red
// points, the pop-ups. Buttons of later screens (btnConfig, btn_Change, btn_Rank...) stay optional.
#include "engine/core/Wiring.h"
#include "merge/ComposeUIManager.h"

// Hands each reference to the wiring together with its name as text. The method is const and sets
// nothing itself. The text is separate from the member, so a renamed member needs its string
// changed as well, odd spellings included.
void ComposeUIManager::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("text_Gold", text_Gold);
  wiring.Need("text_GoldSecond", text_GoldSecond);
  wiring.Need("text_Diamond", text_Diamond);
  wiring.Need("text_Level", text_Level);
  wiring.Need("text_NowLevel", text_NowLevel);
  wiring.Need("LevelSlider", LevelSlider);
  wiring.Need("CoinIcon", CoinIcon);
  wiring.Need("text_GunIncrease", text_GunIncrease);
  wiring.Need("btn_ShowIncrease", btn_ShowIncrease);
  wiring.Need("btn_HideIncrease", btn_HideIncrease);
  wiring.Need("InCreaseObj", InCreaseObj);
  wiring.Need("Pointer", Pointer);
  wiring.Need("text_Income", text_Income);
  wiring.Need("text_Speed", text_Speed);
  wiring.Need("btn_Double", btn_Double);
  wiring.Need("text_SpeedButton", text_SpeedButton);
  wiring.Need("btn_Menu", btn_Menu);
  wiring.Need("btn_MenuClose", btn_MenuClose);
  wiring.Need("SideMenu", SideMenu);
  wiring.Need("btn_Shop", btn_Shop);
  wiring.Need("btn_Setting", btn_Setting);
  wiring.Need("btn_SignIn", btn_SignIn);
  wiring.Need("btn_Mission", btn_Mission);
  wiring.Need("btn_Charts", btn_Charts);
  wiring.Need("btn_VIP", btn_VIP);
  wiring.Need("btn_Gift", btn_Gift);
  wiring.Need("btn_RotateWheel", btn_RotateWheel);
  wiring.Need("RotateWheel_Gray", RotateWheel_Gray);
  wiring.Need("btn_DailyAdGift", btn_DailyAdGift);
  wiring.Need("text_DailyGiftNum", text_DailyGiftNum);
  wiring.Need("btn_Airdrop", btn_Airdrop);
  wiring.Need("LastPosObj", LastPosObj);
  wiring.Need("btn_Buy", btn_Buy);
  wiring.Need("text_BuyMoney", text_BuyMoney);
  wiring.Need("btn_Start", btn_Start);
  // Both mode buttons are needed although they start hidden, since RevealModeButtons shows them
  // later. Their best-score and ticket texts are not in this list.
  wiring.Need("btn_Rally", btn_Rally);
  wiring.Need("btn_Arena", btn_Arena);
  // The draggable guns use the reference of the same name held by the game controller, not this
  // one.
  wiring.Need("recyleButtonImage", recyleButtonImage);
  wiring.Need("noMoneyGuideObj", noMoneyGuideObj);
  wiring.Need("JumpTriangle", JumpTriangle);
  wiring.Need("smallPopStore", smallPopStore);
  wiring.Need("smallPopStoreCloseBtn", smallPopStoreCloseBtn);
  // CheckAllRedPoint switches these five points together; redPoint1 stands for task and check-in
  // at once.
  wiring.Need("redPoint1", redPoint1);
  wiring.Need("redPointCheckIn", redPointCheckIn);
  wiring.Need("redPointTask", redPointTask);
  wiring.Need("Store_RedPoint", Store_RedPoint);
  wiring.Need("VIP_RedPoint", VIP_RedPoint);
}
