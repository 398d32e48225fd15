#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// What a tour played, noted after every frame from the save and the panel managers, and told in
// a few lines at its end.
class TourSummary {
 public:
  // Notes from the next frame on, while the runtime lives.
  void Watch(engine::Runtime& runtime);

  struct Where {
    double seconds = 0;      // the tour's wall time
    bool offscreen = false;  // no display: drawn by the offscreen driver
    int pictures = 0;
    std::filesystem::path folder, sheet, save, game;
  };
  void Print(std::ostream& out, const Where& where) const;

  struct Purse {
    double coins = 0;
    int diamonds = 0;
    int level = 0;  // the next normal level
  };
  const std::optional<Purse>& before() const { return before_; }
  const std::optional<Purse>& after() const { return after_; }
  const std::vector<std::string>& panels() const { return panels_; }

 private:
  void Note();
  void Saw(const std::string& panel);
  std::optional<Purse> before_, after_;
  std::vector<std::string> panels_;  // in the order first seen open
};

}  // namespace app
