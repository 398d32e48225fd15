#include "merge/ComposeGameController.h"

#include <array>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <system_error>

#include "engine/render/ParticleSystem.h"
#include "foundation/ObjectPool.h"
#include "merge/PriceScales.h"

namespace {

std::string TwoDecimals(double value) {
  std::array<char, 400> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "0.00";
  return std::string(buffer.data(), end);
}

// The whole text as a decimal number (surrounding spaces and a leading '+' allowed).
double ParseNumber(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  if (begin == std::string::npos) throw std::invalid_argument("Input string was not in a correct format: ''");
  std::string_view body(text.data() + begin, last - begin + 1);
  if (body.size() > 1 && body.front() == '+' && body[1] != '-') body.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (ec != std::errc() || ptr != body.data() + body.size())
    throw std::invalid_argument("Input string was not in a correct format: '" + text + "'");
  return value;
}

}  // namespace

void ComposeGameController::OnCreate() {
  instance = this;
  ForgetKept();  // the live controller answers again
}

engine::ParticleSystem* ComposeGameController::CloneParToPlay(const std::string& name, engine::Entity* effect,
                                                              float lifetime, const engine::Vector3& position) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool || !effect) return nullptr;
  engine::Entity* copy = pool->CreateObject(name, effect, lifetime);
  if (!copy) return nullptr;
  // Under the layer as the effect is authored (its own rotation and scale), new or reused: a
  // reused copy comes back from the scene root, where its collect left it.
  engine::Transform& t = copy->transform();
  if (engine::Entity* layer = ParticlePool.Get()) t.SetParent(&layer->transform(), false);
  t.SetLocalRotation(effect->transform().localRotation());
  t.SetLocalScale(effect->transform().localScale());
  t.SetPosition(position);
  copy->SetActive(true);
  return copy->Get<engine::ParticleSystem>();
}

std::string ComposeGameController::GetString(double money) {
  if (money < 1000) {
    // Range-checked first: a value outside 32 bits is never whole here.
    if (money >= static_cast<double>(INT_MIN) && money <= static_cast<double>(INT_MAX) &&
        money == static_cast<double>(static_cast<int>(money)))
      return std::to_string(static_cast<int>(money));
    return TwoDecimals(money);
  }
  for (size_t i = 0; i + 1 < kPriceScales.size(); ++i)
    if (money < kPriceScales[i + 1].factor)
      return TwoDecimals(money * kPriceScales[i].multiplier) + kPriceScales[i].letter;
  return TwoDecimals(money * kPriceScales.back().multiplier) + kPriceScales.back().letter;
}

double ComposeGameController::GetDouble(const std::string& money) {
  for (const PriceScale& scale : kPriceScales)
    if (money.find(scale.letter) != std::string::npos) {
      // The letter is taken to be the last character; nothing else is stripped.
      return scale.factor * ParseNumber(money.substr(0, money.size() - 1));
    }
  return ParseNumber(money);
}
