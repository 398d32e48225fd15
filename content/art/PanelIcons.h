#pragma once

#include <memory>
#include <string>

#include "content/art/Shapes.h"

// Generated pictures of the menu panels' offers: coins, diamonds, rating stars and the two
// presenters of the card offer. Each is drawn once and kept under its name.
namespace content {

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

// The home screen's speedometer (an indigo face in a white ring, its scale from green through
// gold to red) and its needle (from the centre up, on a hub: turned about the picture's centre).
std::shared_ptr<engine::Sprite> SpeedDialPicture(const std::string& name, int size);
std::shared_ptr<engine::Sprite> DialNeedlePicture(const std::string& name, int size);
// A white tick on a green disc: the cover of a day taken.
std::shared_ptr<engine::Sprite> SignInTickPicture(const std::string& name, int size);
// A white tick on a green rounded square: a form's chosen entry.
std::shared_ptr<engine::Sprite> FormTickPicture(const std::string& name, int size);

}  // namespace content
