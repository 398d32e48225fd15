/*
 * Adds the fever, boss, rally and arena widgets to the shooting screen and writes their state into
 * a dump for a runner. FeverAndArenaWidgets makes named children under the given root and returns
 * none of them, so their row names are what links them to the screen. The dump side reads the live
 * screen, player, game manager and wave registry, and leaves out the values of a player, manager
 * or registry that does not exist.
 */
#include "content/templates/ShootingScreenFever.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/art/Palette.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/Layout.h"
#include "content/kit/ModeCaption.h"
#include "content/kit/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameManager.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

namespace content {

namespace {
using engine::Color;
using engine::ui::Image;
using engine::ui::UiTransform;

const kit::Layout& L() { return kit::Layout::Of("ShootingFever"); }

// Stretched over the whole root and given a colour of alpha 0, so it stays active but unseen until
// its alpha is raised. It must not take taps, or it would block the screen even while clear.
Image& Flash(UiTransform& root, const char* name, const Color& clear) {
  Image& image = kit::Fill(kit::Stretch(&root, name), clear);
  image.SetHitTestable(false);
  return image;
}

engine::Entity& Hidden(UiTransform& t) {
  t.entity().SetActive(false);
  return t.entity();
}

// A card with a line of text and a start button under it.
void Tip(UiTransform& root, const std::string& name, const kit::Words& text) {
  // The card lets taps through and the start button is its child, so hiding the card at the end
  // hides the text and the button with it.
  UiTransform& card = kit::Node(&root, L()[name]);
  kit::Fill(card, Hex(palette::kInk, 0.8f), PictureFor("ComResources/UI/Card", 0).sprite).SetHitTestable(false);
  kit::Label(card, L()[name + "/Text"], 52, Hex(palette::kWhite), text);
  kit::IconButton(card, L()[name + "/Start"], kit::Key("START"), Hex(palette::kGreen), 56);
  Hidden(card);
}
}  // namespace

void FeverAndArenaWidgets(UiTransform& root) {
  // Made first, so it lies under the other widgets added here, while the white flash, made last,
  // lies over them.
  Flash(root, "ImageRedScreen", Color(1, 0, 0, 0));

  kit::Label(root, L()["BossCombo"], 96, Hex(palette::kCyan)).entity().SetActive(false);
  UiTransform& total = kit::Node(&root, L()["TotalCombo"]);
  // The number is a child named "Text" stretched over the group, so the group's entity alone
  // switches it.
  kit::Caption(kit::Stretch(&total, "Text"), 90, Hex(palette::kGold), kit::Verbatim("+0"));
  Hidden(total);
  UiTransform& guide = kit::Node(&root, L()["FeverGuide"]);
  kit::Caption(kit::Stretch(&guide, "Text"), 60, Hex(palette::kGold), kit::Key("Keep shooting the boss!"));
  Hidden(guide);

  // The band and the banner are siblings, not parent and child, so each has to be hidden and shown
  // by itself. The banner is made second and is drawn over the band.
  UiTransform& band = kit::Node(&root, L()["BossBg"]);
  kit::Fill(band, Hex(palette::kRed, 0.85f)).SetHitTestable(false);
  engine::ui::Text& banner = kit::Label(root, L()["BossText"], 110, Hex(palette::kWhite));
  Hidden(band);
  banner.entity().SetActive(false);

  Tip(root, "ArenaTip", kit::Key("Hit the rings, not the bombs!"));
  Tip(root, "RallyTip", kit::Key("Run as far as you can!"));
  UiTransform& countDown = kit::Node(&root, L()["CountDown"]);
  kit::Label(countDown, L()["CountDown/Number"], 300, Hex(palette::kGold));
  Hidden(countDown);
  // Unlike the tips and the count-down, the clock and the total are left active; they start
  // without words.
  kit::Label(root, L()["ArenaClock"], 80, Hex(palette::kWhite));
  engine::ui::Text& arenaTotal = kit::Label(root, L()["ArenaTotal"], 44, Hex(palette::kMist));
  // The figure heads its box, its caption below it inside the box.
  arenaTotal.SetAlignment(engine::ui::TextAnchor::UpperCenter);
  // The arena's whole time beside its clock, told apart from it by a caption.
  engine::ui::Text& limit =
      kit::Label(arenaTotal.entity().transformAs<UiTransform>(), L()["ArenaTotal/Caption"], 30, Hex(palette::kWhite));
  // The three keys stand for the kinds of level in a fixed order. The first two are empty, so the
  // caption has words for the third kind alone.
  limit.entity().Add<ModeCaption>()->keys = {"", "", "TimeLimit"};

  // The white flash lies over everything else of the screen.
  Flash(root, "ImageWhiteScreen", Color(1, 1, 1, 0));
}

namespace {
nlohmann::json ColourJson(const Color& c) { return {c.r, c.g, c.b}; }

// The shooting screen's part of the dump: gun volume, the fever counters, the arena clock, the
// lanes' next waves.
void ScreenFields(const ShootingUI& s, nlohmann::json& out) {
  const ShootingUI* screen = &s;
  const Player* player = Player::_instance.Get();
  // With no player or no gun in use the "gunVolume" key is missing, which a reader must not take
  // for a volume of 0.
  if (player && player->GunUsing)
    if (const engine::AudioSource* gun = player->GunUsing->audioSource.Get()) out["gunVolume"] = gun->volume();
  // An unset reference gives an empty string, so the text keys below are present in each dump of
  // the screen.
  auto text = [](const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : std::string(); };
  out["combo"] = text(screen->_TextBossCombo);
  out["total"] = text(screen->_TextTotalCombo);
  out["clock"] = text(screen->ArenaCountDownText);
  out["countDown"] = text(screen->StartCountDown);
  out["banner"] = text(screen->bossText);
  if (const GameManager* manager = GameManager::instance.Get()) {
    out["arenaScore"] = manager->WaveDataAwared.ArenaScore;
    out["hitBossTime"] = manager->HitBossTime;
  }
  if (const WaveMananger* registry = WaveMananger::Get()) {
    nlohmann::json lanes = nlohmann::json::array();
    // Writes one wave index per lane in the order of wave_Instances, without the lane's own key.
    // Lanes at waves 2, 0 and 1 give [2, 0, 1].
    for (const auto& [line, waves] : registry->wave_Instances) lanes.push_back(registry->GetCurrentIndex(line));
    out["lineWaves"] = lanes;
  }
}

// What the fever and the arena change, for a runner's dump: the light and sky on the main
// camera's entry, the screen's fields on the shooting screen's.
void DumpFeverAndArena(const engine::Entity& e, nlohmann::json& entry) {
  nlohmann::json out = nlohmann::json::object();
  // Both tests run on the entity passed in: the light and sky are written for the main camera, the
  // counters for the entity that holds ShootingUI.
  if (const auto* camera = e.Get<engine::Camera>(); camera && camera->isMain()) {
    out["ambient"] = ColourJson(engine::RenderSettings::ambientColor());
    // The tint is read after checking that a sky is set and its material has "_Tint"; otherwise
    // "skyTint" is left out.
    if (auto sky = engine::RenderSettings::skybox(); sky && sky->HasProperty("_Tint"))
      out["skyTint"] = ColourJson(sky->GetColor("_Tint"));
  }
  const auto* screen = e.Get<ShootingUI>();
  if (screen) ScreenFields(*screen, out);
  // An entity that is neither leaves `out` empty and gets no "fever" key, which keeps the dump
  // free of empty objects.
  if (!out.empty()) entry["fever"] = std::move(out);
}

}  // namespace

void RegisterFeverTemplates() { engine::DumpFields::Register("fever", DumpFeverAndArena); }

}  // namespace content
