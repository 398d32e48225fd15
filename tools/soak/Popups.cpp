/*
 * Turns a JSON dump of the screen into a tap point: PopupButton tries path suffixes in order, and
 * At returns the centre of the first pressable match.
 */
#include "tools/soak/Popups.h"

#include <cmath>

namespace soak {

std::string At(const nlohmann::json& dump, const std::string& suffix) {
  for (const nlohmann::json& e : dump["entities"]) {
    const std::string& path = e["path"].get_ref<const std::string&>();
    // The length check must come first: for a path shorter than the suffix the subtraction would
    // wrap and compare would throw.
    if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // An entity with no alpha counts as opaque.
    if (!e.contains("rect") || e.value("alpha", 1.0) < 0.5) continue;
    const nlohmann::json& r = e["rect"];
    if (r["w"].get<double>() < 8 || r["h"].get<double>() < 8) continue;
    // Half the size is added to the corner: x 100 with w 50 gives 125.
    const double x = r["x"].get<double>() + r["w"].get<double>() / 2;
    const double y = r["y"].get<double>() + r["h"].get<double>() / 2;
    if (x < 0 || y < 0 || x > 1080 || y > 1920) continue;
    return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
  }
  return "";
}

std::string PopupButton(const nlohmann::json& dump) {
  // Order is priority: the reward panel's button goes before any other btn_Get, and claiming
  // before closing.
  static const char* const kButtons[] = {"RewardPanel/btn_Get",
                                         "/btn_Claim",
                                         "/btn_Get",
                                         "/btn_Receive",
                                         "/btn_Close",
                                         "/btn_close",
                                         "/CloseBtn",
                                         "/btn_Sure",
                                         "/btn_Ok",
                                         "/btn_Cancel",
                                         "TipsAd/Card/btn_Close",
                                         "/Card/btn_Close"};
  for (const char* suffix : kButtons)
    if (std::string at = At(dump, suffix); !at.empty()) return at;
  return "";
}

}  // namespace soak
