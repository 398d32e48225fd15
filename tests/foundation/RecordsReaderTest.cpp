// The table readers refuse malformed outside text with a message that names the place.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/Configuration.h"
#include "foundation/GunPropertyData.h"
#include "foundation/StrLanguage.h"
#include "foundation/TableAsset.h"
#include "foundation/TableJson.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/DataAssets.h"

// The five texts fail at later and later stages: parsing, root, row, field present, field type.
// Rows count from 0, so the bare 5 that follows one good object is reported as row 1.
TEST(RecordsReader, TableErrorsNameTheAssetRowAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (Case c : {Case{"not json", "Data/StrLanguage: not valid JSON"},
                 Case{R"({"key":"a"})", "Data/StrLanguage: the root must be an array"},
                 Case{R"([{"key":"a","CH":"x","EN":"y"}, 5])", "Data/StrLanguage row 1: a row must be an object"},
                 Case{R"([{"key":"a","CH":"x"}])", "Data/StrLanguage row 0: field \"EN\" is missing"},
                 Case{R"([{"key":"a","CH":"x","EN":3}])", "Data/StrLanguage row 0: field \"EN\" must be text"}}) {
    // The vector starts with a marker row because an empty one could not show whether a failed
    // read had cleared it. In the third case a good row comes before the bad one, and even that
    // good row must stay out.
    std::vector<Class::StrLanguage> rows{{"kept", "k", "k"}};
    std::string error;
    EXPECT_FALSE(Class::StrLanguage::ReadTable(c.text, rows, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // parser detail may follow the expected words.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    ASSERT_EQ(rows.size(), 1u) << "a failed read leaves the rows as they were";
    EXPECT_EQ(rows[0].key, "kept");
  }
}

TEST(RecordsReader, GunRowsKeepNumbersAsText) {
  std::vector<GunPropertyData> rows;
  std::string error;
  std::string row =
      R"({"name":"Gun1","id":"1","power":"5","speed":"20","weight":"1.5","percent":"0","gunType":"Pistol",)"
      R"("revenuecycle":"3","profitPerSecond":"20","totalPercycle":"60","mergeExp":"4","planePrice":"1.8K",)"
      R"("planePriceCoefficient":"1.08","diamondPrice":"30","diamondReward":"12","resourceID":"0"})";
  ASSERT_TRUE(GunPropertyData::ReadTable("[" + row + "]", rows, error)) << error;
  EXPECT_EQ(rows[0].planePrice, "1.8K");
  EXPECT_EQ(data_test::PriceValue(rows[0].planePrice), 1800.0);
  std::string numeric = row;
  // The pattern includes its quotes, so the first match is the whole value of power, and 1.5
  // further on does not match. Swapping three characters for a bare 5 turns the text into a JSON
  // number, which the reader refuses.
  numeric.replace(numeric.find(R"("5")"), 3, "5");
  EXPECT_FALSE(GunPropertyData::ReadTable("[" + numeric + "]", rows, error));
  EXPECT_NE(error.find("field \"power\" must be text"), std::string::npos) << error;
}

// The rows of a table read before are reused only for the very same text.
TEST(RecordsReader, GunRowsReadAgainFollowTheText) {
  const std::string row =
      R"({"name":"Gun1","id":"1","power":"5","speed":"20","weight":"1.5","percent":"0","gunType":"Pistol",)"
      R"("revenuecycle":"3","profitPerSecond":"20","totalPercycle":"60","mergeExp":"4","planePrice":"1.8K",)"
      R"("planePriceCoefficient":"1.08","diamondPrice":"30","diamondReward":"12","resourceID":"0"})";
  std::string other = row;
  other.replace(other.find("Gun1"), 4, "Gun9");
  std::string broken = row;
  broken.replace(broken.find(R"("5")"), 3, "5");
  std::string error;
  std::vector<GunPropertyData> first, twice, changed;
  ASSERT_TRUE(GunPropertyData::ReadTable("[" + row + "]", first, error)) << error;
  ASSERT_TRUE(GunPropertyData::ReadTable("[" + row + "]", twice, error)) << error;
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(twice[0].name, "Gun1");
  // What a caller does to its rows never reaches the next reader.
  twice[0].name = "changed by the caller";
  std::vector<GunPropertyData> third;
  ASSERT_TRUE(GunPropertyData::ReadTable("[" + row + "]", third, error)) << error;
  EXPECT_EQ(third[0].name, "Gun1");
  // This text begins with the very row read before, so a match on anything less than the whole
  // text would give back one row instead of two.
  ASSERT_TRUE(GunPropertyData::ReadTable("[" + row + "," + other + "]", changed, error)) << error;
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1].name, "Gun9");
  // A broken text after good ones still fails and leaves the rows as they were.
  EXPECT_FALSE(GunPropertyData::ReadTable("[" + broken + "]", changed, error));
  EXPECT_NE(error.find("field \"power\" must be text"), std::string::npos) << error;
  EXPECT_EQ(changed.size(), 2u);
}

TEST(RecordsReader, ConfigurationNeedsEveryFieldWithItsKind) {
  std::string text = data_test::AssetText("Config/Config");
  Configuration c;
  std::string error;
  ASSERT_TRUE(Configuration::FromJson(text, c, error)) << error;
  std::string missing = text;
  // The key with its quotes is 16 characters long. Renaming it leaves valid JSON with one unknown
  // and one absent key, and the error speaks of the absent one.
  missing.replace(missing.find("\"ArenaBombScore\""), 16, "\"Other\"");
  EXPECT_FALSE(Configuration::FromJson(missing, c, error));
  EXPECT_EQ(error, "Config/Config: field \"ArenaBombScore\" is missing");
  std::string fractional = text;
  // 12 is the length of the quoted key, the colon and one space, which puts the position on the
  // first digit. The next comma or line end closes the number, so a value such as 100 would become
  // 100.5.
  size_t at = fractional.find("\"PlayerHp\": ") + 12;
  fractional.insert(fractional.find_first_of(",\n", at), ".5");
  EXPECT_FALSE(Configuration::FromJson(fractional, c, error));
  EXPECT_NE(error.find("\"PlayerHp\" must be a 32-bit integer"), std::string::npos) << error;
}

TEST(RecordsReader, NumberRulesOfTableTexts) {
  // The price rule: first scale letter found, number without its last character.
  EXPECT_EQ(data_test::PriceValue("12.5K"), 12500.0);
  EXPECT_EQ(data_test::PriceValue("100"), 100.0);
  // The factor for T is 1e12 rounded to a 32-bit float, 999999995904, so 2T is slightly less than
  // two million million.
  EXPECT_EQ(data_test::PriceValue("2T"), 2 * 999999995904.0);
  // A lower-case k is no scale letter, so the whole text is taken and is no number. K5 does hold a
  // scale letter, but dropping the last character leaves K.
  EXPECT_FALSE(data_test::PriceValue("1.5k"));
  EXPECT_FALSE(data_test::PriceValue("K5"));
  EXPECT_FALSE(data_test::PriceValue(""));
  // The "/" list rule: strict whole numbers.
  std::vector<int> out;
  std::string error;
  EXPECT_TRUE(TableJson::SlashInts("7", out, error));
  EXPECT_EQ(out, std::vector<int>({7}));
  // The same vector still holds 7 from the call before; the exact result shows that a read
  // replaces the contents.
  EXPECT_TRUE(TableJson::SlashInts("5/6/7", out, error));
  EXPECT_EQ(out, std::vector<int>({5, 6, 7}));
  for (const char* bad : {"", "5/", "/5", "5/x", "5.5", "5//6"})
    EXPECT_FALSE(TableJson::SlashInts(bad, out, error)) << bad;
}

TEST(RecordsReader, LoadsShippedAssetsByPathAndReportsAMissingOne) {
  const ExpectFaults declared{"Asset 'Data/NoSuchTable' (engine::TextAsset) not found"};
  engine::Runtime rt;
  const auto previousRoot = engine::Assets::Root();
  engine::Assets::SetRoot(std::string(ZARNOK_SOURCE_DIR) + "/assets");
  Configuration c;
  std::string error;
  ASSERT_TRUE(Configuration::Load(c, error)) << error;
  EXPECT_EQ(c.MaxGunLevel, 40);
  std::vector<GunPropertyData> guns;
  ASSERT_TRUE(TableAsset::ReadTable<GunPropertyData>(guns, error)) << error;
  EXPECT_EQ(guns.size(), 40u);
  std::string text;
  {
    engine::LogCapture capture;
    EXPECT_FALSE(TableAsset::Text("Data/NoSuchTable", text, error));
  }
  EXPECT_EQ(error, "Data/NoSuchTable: the asset is missing");
  engine::Assets::SetRoot(previousRoot);
}
