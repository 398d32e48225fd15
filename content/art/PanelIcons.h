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
// A five-pointed star in `fill` with a rim of `rim` (`rimWidth` pixels).
std::shared_ptr<engine::Sprite> StarPicture(const std::string& name, int size, const engine::Color& fill,
                                            const engine::Color& rim, float rimWidth);
// A presenter's portrait on a disc of `backdrop`: a face, shoulders in `coat` and, for the
// engineer, a hard hat; for the salesman a tie.
std::shared_ptr<engine::Sprite> PresenterPicture(const std::string& name, int size, const engine::Color& backdrop,
                                                 const engine::Color& coat, bool engineer);

}  // namespace content
