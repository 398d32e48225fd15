#pragma once

#include <memory>
#include <string>

#include "content/art/Shapes.h"

// Generated pictures of the menu panels' offers: coins, diamonds, rating stars and the two
// presenters of the card offer. Each is drawn once and kept under its name.
namespace content {

// Registers at start the icons panels built later wear (the padlock, the tips' and the reward
// panel's coin and diamond, the sound and vibration switches' symbols), so the loading screen
// uploads them and no later frame does.
void RegisterPanelIcons();
// A gold coin with a darker rim and a raised centre, `size` pixels square.
std::shared_ptr<engine::Sprite> CoinPicture(const std::string& name, int size);
// A cyan cut diamond: a flat table on top, the lit facets lighter.
std::shared_ptr<engine::Sprite> DiamondPicture(const std::string& name, int size);
// A padlock: a white body with a dark keyhole under a white shackle (tinted by its widget), for a
// locked button.
std::shared_ptr<engine::Sprite> LockPicture(const std::string& name, int size);
// A white speaker, sounding (two waves before it) or muted (a cross instead), tinted by its widget.
std::shared_ptr<engine::Sprite> SpeakerPicture(const std::string& name, int size, bool sounding);
// A white phone, buzzing (shake marks at its sides) or still.
std::shared_ptr<engine::Sprite> PhonePicture(const std::string& name, int size, bool buzzing);
// A five-pointed star in `fill` with a rim of `rim` (`rimWidth` pixels).
std::shared_ptr<engine::Sprite> StarPicture(const std::string& name, int size, const engine::Color& fill,
                                            const engine::Color& rim, float rimWidth);
// A presenter's portrait on a disc of `backdrop`: a face, shoulders in `coat` and, for the
// engineer, a hard hat; for the salesman a tie.
std::shared_ptr<engine::Sprite> PresenterPicture(const std::string& name, int size, const engine::Color& backdrop,
                                                 const engine::Color& coat, bool engineer);

}  // namespace content
