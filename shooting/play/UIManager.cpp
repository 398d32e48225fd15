#include "shooting/play/UIManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void UIManager::OnCreate() {
  engine::KeepAcrossScenes(&entity());
  panelType = GamEnum::PanelType::One;
  _instance = this;
}

void UIManager::OpenPanel(GamEnum::PanelType type) {
  engine::Log::Error("打开界面==" + GamEnum::NameOf(type));
  panelType = type;
  opened.push_back(type);
}
