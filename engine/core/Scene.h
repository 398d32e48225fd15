#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Entity;

// A loaded scene: its root entities in order.
class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::vector<Entity*>& roots() const { return roots_; }
  bool isPersistent() const { return persistent_; }
  bool isTemplates() const { return templates_; }

 private:
  friend class Runtime;
  friend class Entity;
  friend class Transform;
  std::string name_;
  std::vector<Entity*> roots_;
  bool persistent_ = false;
  bool templates_ = false;
};

enum class LoadMode { Replace, Add };

// A scene loading in the background. Progress runs 0..0.9 while loading and stops at 0.9
// while activation is held; the scene is built at the end of the frame activation is allowed.
class SceneLoad {
 public:
  const std::string& sceneName() const { return name_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool activationAllowed = false;

 private:
  friend class Runtime;
  std::string name_;
  LoadMode mode_ = LoadMode::Replace;
  float progress_ = 0;
  bool done_ = false;
};

// Scene loading. Scenes are built by registered builder functions.
class Scenes {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string_view name, Builder builder);
  static bool Exists(std::string_view name);
  // Takes effect at the end of the frame. A name with no builder logs an error and loads nothing.
  static void Load(std::string_view name, LoadMode mode = LoadMode::Replace);
  // Null (and an error line) when no such scene exists.
  static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name, LoadMode mode = LoadMode::Replace);
  static Scene* Active();
  static std::string ActiveName();
  static std::vector<Scene*> Loaded();
  static bool IsLoaded(std::string_view name);
  // Called with the scene's name after its entities were destroyed.
  static int OnUnloaded(std::function<void(const std::string&)> listener);
  static void RemoveUnloadedListener(int id);
  // How many frames a background load takes to reach 0.9.
  static void SetBackgroundLoadFrames(int frames);
};

}  // namespace engine
