// Edited saves and preferences: every number member at the edges of its type, one at a time,
// starts and plays a minute of the home screen (taps, drags, a focus change) under the
// sanitizers, and the save the run leaves behind reads back within range.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/App.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "foundation/GameGlobals.h"
#include "foundation/GetConst.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "foundation/TiliManager.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

// One edited value: a save member (a list member gets it in every entry) or a preference.
struct Edit {
  std::string name;
  bool preference = false;
  std::variant<int64_t, double> value;
};

std::string Describe(const Edit& e) {
  std::string v = std::holds_alternative<int64_t>(e.value)
                      ? std::to_string(std::get<int64_t>(e.value))
                      : (std::get<double>(e.value) < 0 ? "minusFloatMax" : "floatMax");
  for (char& c : v)
    if (c == '-') c = 'm';
  return (e.preference ? "pref_" : "") + e.name + "_" + v;
}

void PrintTo(const Edit& e, std::ostream* out) { *out << Describe(e); }

std::vector<Edit> Edits() {
  std::vector<Edit> out;
  const std::vector<int64_t> ints = {INT_MAX, INT_MIN, -1};
  const std::vector<double> floats = {3.4e38, -3.4e38};
  for (const SaveMember& m : SaveDataCom().Members()) {
    const std::string name(m.name);
    switch (m.kind) {
      case SaveMemberKind::Int:
      case SaveMemberKind::IntList:
        for (int64_t v : ints) out.push_back({name, false, v});
        break;
      case SaveMemberKind::Float:
      case SaveMemberKind::Double:
      case SaveMemberKind::DoubleList:
        for (double v : floats) out.push_back({name, false, v});
        break;
      default:
        break;
    }
  }
  // The stamina store holds 64-bit numbers when edited by hand.
  for (int64_t v : {int64_t{INT_MAX}, int64_t{INT_MIN}, int64_t{-1}, int64_t{1} << 40, -(int64_t{1} << 40)})
    out.push_back({TiliManager::kTiliKey, true, v});
  for (double v : {3.4e38, -3.4e38}) out.push_back({TiliManager::kTempTimeKey, true, v});
  return out;
}

template <class T>
void SetNumber(T& member, const std::variant<int64_t, double>& value) {
  if (std::holds_alternative<int64_t>(value))
    member = static_cast<T>(std::get<int64_t>(value));
  else
    member = static_cast<T>(std::get<double>(value));
}

void Apply(SaveDataCom& s, const Edit& e) {
  s.ForEachMember([&](std::string_view name, auto& member) {
    if (name != e.name) return;
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
      SetNumber(member, e.value);
    } else if constexpr (std::is_same_v<T, SaveDataCom::IntList> || std::is_same_v<T, SaveDataCom::DoubleList>) {
      const size_t length = name == "BeiList" ? 40 : name == "SpaceUseList" ? 12 : 46;
      member.emplace(length);
      for (auto& entry : *member) SetNumber(entry, e.value);
    }
  });
}

// The preferences file with one key edited by hand, the way a player would.
void EditPreference(const fs::path& file, const Edit& e) {
  std::ostringstream text;
  text << "{\"" << e.name << "\":";
  if (std::holds_alternative<int64_t>(e.value))
    text << "{\"int\":" << std::get<int64_t>(e.value) << "}";
  else
    text << "{\"float\":" << std::get<double>(e.value) << "}";
  text << "}";
  std::ofstream(file) << text.str();
}

// A minute on the home screen: buy, merge, move, sell, open the side buttons, lose and regain
// the focus (a save), and go on tapping.
constexpr const char* kMinuteOfPlay =
    "wait 6\n"
    "tap 540 1760\nwait 0.5\ntap 540 1760\nwait 0.5\n"
    "drag 324 1060 540 1060 0.3\nwait 1\n"
    "drag 756 1060 540 1276 0.3\nwait 1\n"
    "drag 324 1276 170 1760 0.3\nwait 1\n"
    "tap 980 270\nwait 1\ntap 540 300\nwait 1\n"
    "tap 1010 830\nwait 1\ntap 540 300\nwait 1\n"
    "tap 100 270\nwait 1\ntap 540 300\nwait 1\n"
    "tap 70 780\nwait 1\ntap 540 300\nwait 1\n"
    "tap 1010 440\nwait 1\ntap 540 300\nwait 1\n"
    "tap 1024 1290\nwait 1\ntap 1024 1420\nwait 1\n"
    "focus lost\nwait 1\nfocus gained\n"
    "tap 540 1760\nwait 0.5\ndrag 324 1060 540 1060 0.3\n"
    "wait 30\n"
    "quit\n";

class HostileSaveTest : public ::testing::TestWithParam<Edit> {};

TEST_P(HostileSaveTest, StartsPlaysAMinuteAndSavesWithinRange) {
  // A number out of its range is brought into range, and said; a hostile board space is said too.
  const ExpectFaults inRange{{"SaveDataCom: values out of range were brought into range: ", "存档格子数据无效"},
                             ExpectFaults::May};
  const Edit& edit = GetParam();
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  app_test::WithSavedData(
      data,
      [&](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 6;
        s.MaxGunLevel = 8;
        s.CoinsNum = 1e6;
        s.DiamondNum = 100;
        s.SpaceUseList = std::vector<int>{0, 0, 3, 3, 7, -1, 2, -1, -1, -1, -1, -1};
        if (!edit.preference) Apply(s, edit);
      },
      true);
  if (edit.preference) EditPreference(data / "Preferences.json", edit);

  const fs::path script = dir.path() / "script.txt";
  std::ofstream(script) << kMinuteOfPlay;
  std::ostringstream out, err;
  const int rc = app::Main({"--headless", "--fast", "--seed", "7", "--data-dir", data.string(), "--set",
                            "http=scripted", "--script", script.string()},
                           out, err);
  GameGlobals::ResetAll();
  ASSERT_EQ(rc, 0) << err.str();

  for (const auto& entry : fs::directory_iterator(data / "ComData"))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  // What the run wrote, as it is in the file (not as the game would read it).
  engine::Runtime rt;
  engine::PlatformSettings settings;
  settings.dataDir = data.string();
  engine::Platform::Start(rt, settings);
  SaveFileRead saved = IOHelper::GetData(GetConst::SAVEDATA_FILENAME());
  engine::Platform::Stop();
  ASSERT_TRUE(saved.record) << saved.error;
  EXPECT_EQ(SaveDataLimits::Clamp(*saved.record), std::vector<std::string>{})
      << "the saved record holds values out of range";
}

INSTANTIATE_TEST_SUITE_P(EveryNumber, HostileSaveTest, ::testing::ValuesIn(Edits()),
                         [](const ::testing::TestParamInfo<Edit>& p) { return Describe(p.param); });

}  // namespace
