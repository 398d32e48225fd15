/*
 * Shows the victory or the defeat image according to the game manager's state, and makes a click
 * on either load the level's scene and close the panel. The images are looked up on the first
 * frame, so hiding them with ResetPnael() has no effect before then.
 */
#include "shooting/play/GameOverPanel.h"

#include <string>

#include "foundation/EventTriggerListener.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAsyncScene.h"
#include "shooting/levels/LevelData.h"
#include "shooting/play/UIManager.h"

void GameOverPanel::OnFirstFrame() {
  OverImage = transform().Child("OverImage");
  VictoryImage = transform().Child("VictoryImage");
  GameManager* manager = GameManager::instance.Get();
  // Without a game manager the result counts as a defeat.
  const bool won = manager && manager->IsVictory1();
  if (VictoryImage) VictoryImage->entity().SetActive(won);
  if (OverImage) OverImage->entity().SetActive(!won);
  for (engine::Transform* image : {OverImage.Get(), VictoryImage.Get()}) {
    if (!image) continue;
    // Both images get the handler, the hidden one too, so the click works whichever is shown.
    EventTriggerListener::Get(&image->entity())->onClick = [this](engine::Entity*) { Reload(); };
  }
}

void GameOverPanel::ResetPnael() {
  if (OverImage) OverImage->entity().SetActive(false);
  if (VictoryImage) VictoryImage->entity().SetActive(false);
}

void GameOverPanel::Reload() {
  const GameManager* manager = GameManager::instance.Get();
  // Scene 1 is the fallback when there is no manager or level data; a sceneIndex of 3 loads
  // "SimpleMain3".
  const int scene = manager && manager->WaveLevelData ? manager->WaveLevelData->sceneIndex : 1;
  LoadAsyncScene::DirectLoadScene("SimpleMain" + std::to_string(scene));
  if (UIManager* ui = UIManager::_instance.Get()) ui->ClosePnael(GamEnum::PanelType::GameOverPanel);
}
