#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/art/Avatars.h"
#include "engine/render/Sprite.h"

class Resource;
namespace engine {
class Entity;
}

// The shooting scenes' templates and pictures, registered under their asset paths. Template
// registrations belong to the running engine::Runtime; pictures are kept for the process.
namespace content {

inline constexpr const char* kEnvironmentFolder = "LevelPrefeb/LevelEnvironment";
inline constexpr const char* kTargetFolder = "LevelPrefeb/Target";
inline constexpr const char* kBossTargetFolder = "LevelPrefeb/BossTarget";
inline constexpr const char* kEasy1Folder = "LevelPrefeb/Barrier/Easy1";
inline constexpr const char* kEasy2Folder = "LevelPrefeb/Barrier/Easy2";
inline constexpr const char* kCubeFolder = "LevelPrefeb/Barrier/Normal/Cube";
inline constexpr const char* kNotCubeFolder = "LevelPrefeb/Barrier/Normal/NotCube";
inline constexpr const char* kRallyFolder = "LevelPrefeb/Barrier/Wujin";
inline constexpr const char* kDiamondFolder = "LevelPrefeb/Diamond";
// The moving families of the later levels and the rally: swings and flippers, path and curve
// movers, fairground spinners and spawners, gems and cartridges on the move.
inline constexpr const char* kSwingFolder = "LevelPrefeb/Barrier/Normal/Swing";
inline constexpr const char* kPathFolder = "LevelPrefeb/Barrier/Normal/Path";
inline constexpr const char* kFairFolder = "LevelPrefeb/Barrier/Normal/Fair";
inline constexpr const char* kPickUpFolder = "LevelPrefeb/PickUp";
inline constexpr const char* kPanelFolder = "UI";
inline constexpr const char* kParticleFolder = "Particles";
// The level targets' double-score zone: its name and collider tag, as the gun's ray sorts it.
inline constexpr const char* kDoubleZoneName = "Double";

// Template names of each kind, as the level table and the configuration name them.
std::vector<std::string> EnvironmentNames();
std::vector<std::string> TargetNames();
std::vector<std::string> BossTargetNames();
std::vector<std::string> Easy1BarrierNames();
std::vector<std::string> Easy2BarrierNames();
std::vector<std::string> CubeBarrierNames();
std::vector<std::string> FrameBarrierNames();
std::vector<std::string> RallyBarrierNames();
std::vector<std::string> DiamondBarrierNames();
std::vector<std::string> SwingBarrierNames();
std::vector<std::string> PathBarrierNames();
std::vector<std::string> FairBarrierNames();
std::vector<std::string> PickUpNames();
// Bosses that move and carry shot reactions, beside the plain ones (same folder).
std::vector<std::string> MovingBossTargetNames();
std::vector<std::string> ParticleNames();
// Level pieces: "<kind folder>/<id>" for the kinds Target, Diamond, Barrier and Boss.
std::vector<std::string> LevelPiecePaths();

// The level table's first target built afresh with its disc's centre at `centreHeight` and
// without a double zone (the arena's pop-ups score by rings of their own).
engine::Entity* BuildPlainTarget(const std::string& name, float centreHeight);

void RegisterEnvironments();
void RegisterTargets();
void RegisterBarriers();
void RegisterMovingBarriers();
void RegisterPickUps();
void RegisterMovingBosses();
void RegisterLevelPieces();
void RegisterShootingPanels();
// The avatars, as the resource lists hand them to the resource manager.
std::vector<std::shared_ptr<engine::Sprite>> AvatarSprites();
void RegisterParticles();
// Every one of the above.
void RegisterShootingTemplates();

// Fills a shooting scene's resource lists from the registered templates, as the scene sets them up.
void FillResourceLists(Resource& resource);
// Places the scene's `Resource` unless one that serves it is there: a shooting scene's whole lists
// (kept across scenes from then on), or the home screen's avatars (gone with the home scene; a
// kept one serves the home screen too).
void PlaceResource(bool levels);
// Every template path FillResourceLists asks for, in its order: what a loading scene can build
// ahead of a shooting scene.
std::vector<std::string> ResourceListPaths();

}  // namespace content
