// The quick level-table reader agrees with the tree reader on every table it takes, and leaves
// every other one to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shooting/levels/LevelData.h"
#include "shooting/levels/LevelTableSax.h"
#include "tests/foundation/DataAssets.h"

namespace {

// Field-by-field comparison, with `what` naming the table in each failure. The sizes are asserted
// before the loops index both lists, so a shorter one is not read past its end. A failed assertion
// leaves only this helper, and the calling test goes on. Speeds are compared exactly, so the two
// readers must convert a number to the same float.
void ExpectSame(const Class::LevelData& a, const Class::LevelData& b, const std::string& what) {
  ASSERT_EQ(a.listLevelDatas.size(), b.listLevelDatas.size()) << what;
  for (size_t i = 0; i < a.listLevelDatas.size(); ++i) {
    const Class::ListLevelData& x = a.listLevelDatas[i];
    const Class::ListLevelData& y = b.listLevelDatas[i];
    EXPECT_EQ(x.Level, y.Level) << what << " row " << i;
    EXPECT_EQ(x.sceneIndex, y.sceneIndex) << what << " row " << i;
    ASSERT_EQ(x.waveDatas.size(), y.waveDatas.size()) << what << " row " << i;
    for (size_t w = 0; w < x.waveDatas.size(); ++w) {
      const Class::waveData& p = x.waveDatas[w];
      const Class::waveData& q = y.waveDatas[w];
      const std::string at = what + " row " + std::to_string(i) + " wave " + std::to_string(w);
      EXPECT_EQ(p.WaveType, q.WaveType) << at;
      EXPECT_EQ(p.wave, q.wave) << at;
      EXPECT_EQ(p.TargteName, q.TargteName) << at;
      EXPECT_EQ(p.BarrierName, q.BarrierName) << at;
      EXPECT_EQ(p.BossTargetName, q.BossTargetName) << at;
      EXPECT_EQ(p.isBoss, q.isBoss) << at;
      EXPECT_EQ(p.MaxHP, q.MaxHP) << at;
      EXPECT_EQ(p.speed, q.speed) << at;
    }
  }
}

// One level with one wave whose text is `wave`, inside `level` and `root` wrappers.
std::string Table(const std::string& wave, const std::string& level = R"("Level":3,"sceneIndex":7,)",
                  const std::string& root = "") {
  // `level` and `root` are pasted in front of further fields, so a non-empty one must end with a
  // comma. Table("") gives {"listLevelDatas":[{"Level":3,"sceneIndex":7,"waveDatas":[]}]}, a level
  // with no waves.
  return "{" + root + R"("listLevelDatas":[{)" + level + R"("waveDatas":[)" + wave + "]}]}";
}

// Holds each wave field that ExpectSame compares, including a null name, so other tests can leave
// one out or spoil one and know what caused the refusal.
const std::string kWave = R"({"WaveType":2,"wave":1,"TargteName":"T","BarrierName":null,)"
                          R"("BossTargetName":"B","isBoss":true,"MaxHP":4,"speed":1.5})";

TEST(LevelTableSax, ReadsTheShippedTableAsTheTreeReaderDoes) {
  const std::string text = data_test::AssetText("AssetsBundle/LevelInfo");
  Class::LevelData quick, tree;
  std::string error;
  // Asserted on the quick reader itself: if it declined the shipped table, comparing the results
  // would say nothing about it.
  ASSERT_TRUE(Class::LevelTableSax::Read(text, quick));
  ASSERT_TRUE(Class::LevelData::ReadTree(text, tree, error)) << error;
  // Without a fixed count, two equally empty tables would pass as agreement.
  ASSERT_EQ(quick.listLevelDatas.size(), 300u);
  ExpectSame(quick, tree, "shipped");
}

TEST(LevelTableSax, TakesWhatTheTreeReaderTakesWhateverTheOrderAndExtras) {
  // Covers what the quick reader must take by itself. Fields come in another order, and waveDatas
  // may precede Level. Unknown fields are skipped with their whole nested content, so the
  // "Level":"x" inside "list" is not taken for a level's number, and "waveDatas_" must not match
  // by its beginning. 2147483647 is the largest 32-bit int, and WaveType 7 and 0 are both
  // accepted.
  const std::vector<std::string> tables = {
      Table(kWave),
      Table(R"({"speed":2,"MaxHP":-3,"isBoss":false,"BossTargetName":null,"BarrierName":"X","TargteName":null,)"
            R"("wave":9,"WaveType":0})"),
      Table(R"({"note":{"a":[1,{"b":null}],"c":"d"},"WaveType":7,"wave":1,"TargteName":"","BarrierName":"",)"
            R"("BossTargetName":"","isBoss":false,"MaxHP":2147483647,"speed":0.25,"tags":[[],{}]})"),
      Table(kWave + "," + kWave, R"("waveDatas_":1,"sceneIndex":2,"Level":1,"extra":[1,2],)",
            R"("version":{"n":1},"list":[{"Level":"x"}],)"),
      Table(""),
      R"({"listLevelDatas":[]})",
      R"(  {"listLevelDatas":[{"waveDatas":[],"Level":1,"sceneIndex":1},{"Level":2,"sceneIndex":2,"waveDatas":[]}]} )",
  };
  for (const std::string& text : tables) {
    Class::LevelData quick, tree;
    std::string error;
    ASSERT_TRUE(Class::LevelTableSax::Read(text, quick)) << text;
    ASSERT_TRUE(Class::LevelData::ReadTree(text, tree, error)) << text << ": " << error;
    ExpectSame(quick, tree, text);
  }
}

TEST(LevelTableSax, LeavesEveryOtherTableToTheTreeReader) {
  // Each text breaks one rule: a wrong type at the root, list, level or wave, text after the end,
  // a missing field, or a field written twice. Level 1.0 is not written as an integer, and
  // 3000000000 exceeds the int maximum of 2147483647. WaveType 8 and -1 lie just outside the 0 and
  // 7 taken above. In a raw string \xff stays as four characters, which JSON does not know as an
  // escape.
  const std::vector<std::string> tables = {
      "",
      "[]",
      "{}",
      "5",
      R"({"listLevelDatas":{}})",
      R"({"listLevelDatas":[1]})",
      R"({"listLevelDatas":[[]]})",
      R"({"listLevelDatas":[{"Level":"one"}]})",
      Table(kWave) + " x",
      Table(kWave, R"("Level":1.0,"sceneIndex":7,)"),
      Table(kWave, R"("Level":3000000000,"sceneIndex":7,)"),
      Table(kWave, R"("Level":1,)"),
      Table(kWave, R"("Level":1,"sceneIndex":2,"Level":3,)"),
      R"({"listLevelDatas":[{"Level":1,"sceneIndex":2,"waveDatas":{}}]})",
      R"({"listLevelDatas":[{"Level":1,"sceneIndex":2,"waveDatas":[3]}]})",
      R"({"listLevelDatas":[],"listLevelDatas":[]})",
      Table(R"({"WaveType":8,"wave":1,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":-1,"wave":1,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":5,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":0,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":"1"})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":null,"BarrierName":[],"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":0,"wave":1,"wave":2,"TargteName":null,"BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
      Table(R"({"WaveType":0,"wave":1,"TargteName":"\xff","BarrierName":null,"BossTargetName":null,)"
            R"("isBoss":false,"MaxHP":1,"speed":1})"),
  };
  for (const std::string& text : tables) {
    Class::LevelData kept;
    // Filled beforehand with one recognisable row. A refusal must leave the caller's table as it
    // was, so a reader that wrote rows before it found the error would lose the 42.
    kept.listLevelDatas.resize(1);
    kept.listLevelDatas[0].Level = 42;
    EXPECT_FALSE(Class::LevelTableSax::Read(text, kept)) << text;
    ASSERT_EQ(kept.listLevelDatas.size(), 1u) << text;
    EXPECT_EQ(kept.listLevelDatas[0].Level, 42) << text;
    // Read answers exactly as the tree reader: the same refusal and message, or (a field written
    // twice) the same table.
    Class::LevelData viaRead, viaTree;
    std::string readError, treeError;
    // LevelData::Read is the entry that may use either reader. Whichever one it used must not show
    // in its answer or in its error text.
    const bool read = Class::LevelData::Read(text, viaRead, readError);
    EXPECT_EQ(read, Class::LevelData::ReadTree(text, viaTree, treeError)) << text;
    EXPECT_EQ(readError, treeError) << text;
    if (read) ExpectSame(viaRead, viaTree, text);
  }
}

// Texts outside the plain form the shipped table is written in (escapes, other scripts, numbers
// in every JSON spelling, deep ignored fields), and broken ones: each reads as the tree reader
// reads it, taken or refused.
TEST(LevelTableSax, EverySpellingOfJsonReadsAsTheTreeReaderReadsIt) {
  // Eighty arrays inside one another, placed in an ignored field, to see that skipping nested
  // content agrees with the tree reader at that depth.
  const std::string deep = std::string(80, '[') + std::string(80, ']');
  // No verdict is written down per text; only agreement is checked. The list mixes valid spellings
  // (escapes, a three-byte UTF-8 character, -0, exponents, numbers beyond the range of int or
  // double in ignored fields) with broken ones: 01, "1." and a lone minus are not JSON numbers,
  // "a\tb" holds a real tab character inside a string, and substr(0, 40) cuts the text off in the
  // middle. One text starts with a UTF-8 byte order mark.
  const std::vector<std::string> tables = {
      Table(R"({"WaveType":2,"wave":1,"TargteName":"T\u0041\n","BarrierName":"\"q\"","BossTargetName":"\\",)"
            R"("isBoss":true,"MaxHP":4,"speed":1.5})"),
      Table("{\"WaveType\":2,\"wave\":1,\"TargteName\":\"\xE9\xB6\xB4\",\"BarrierName\":null,"
            "\"BossTargetName\":\"B\",\"isBoss\":true,\"MaxHP\":4,\"speed\":1.5}"),
      Table(R"({"WaveType":2,"wave":-0,"TargteName":"T","BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":-2.5e-3})"),
      Table(R"({"WaveType":2,"wave":1,"TargteName":"T","BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":3E2})"),
      Table(kWave, R"("Level":3,"sceneIndex":7,"big":123456789012345678901234567890,"tiny":1e-400,)"),
      Table(kWave, R"("Level":3,"sceneIndex":7,"deep":)" + deep + ","),
      "\t\r\n " + Table(kWave) + "\n\n",
      "\xEF\xBB\xBF" + Table(kWave),
      Table(kWave) + ",",
      Table(R"({"WaveType":2,"wave":01,"TargteName":"T","BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":1})"),
      Table(R"({"WaveType":2,"wave":1.,"TargteName":"T","BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":1})"),
      Table(R"({"WaveType":2,"wave":-,"TargteName":"T","BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":1})"),
      Table(R"({"WaveType":2,"wave":1,"TargteName":"T,"BarrierName":null,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":1})"),
      Table(kWave + ","),
      Table(R"({"WaveType":2,"wave":1,"TargteName":"T","BarrierName":nul,"BossTargetName":"B","isBoss":true,)"
            R"("MaxHP":4,"speed":1})"),
      Table("{\"WaveType\":2,\"wave\":1,\"TargteName\":\"a\tb\",\"BarrierName\":null,\"BossTargetName\":\"B\","
            "\"isBoss\":true,\"MaxHP\":4,\"speed\":1}"),
      Table(kWave).substr(0, 40),
  };
  for (const std::string& text : tables) {
    Class::LevelData viaRead, viaTree;
    std::string readError, treeError;
    const bool read = Class::LevelData::Read(text, viaRead, readError);
    EXPECT_EQ(read, Class::LevelData::ReadTree(text, viaTree, treeError)) << text;
    EXPECT_EQ(readError, treeError) << text;
    // Compared only when the table was taken, since after a refusal there is no result to compare.
    if (read) ExpectSame(viaRead, viaTree, text);
  }
}

TEST(LevelTableSax, AnEscapedNameReadsAsItsCharacters) {
  Class::LevelData table;
  ASSERT_TRUE(Class::LevelTableSax::Read(
      Table(R"({"WaveType":2,"wave":1,"TargteName":"T\u0041","BarrierName":"a\/b","BossTargetName":"\u00e9",)"
            R"("isBoss":true,"MaxHP":4,"speed":1.5})"),
      table));
  ASSERT_EQ(table.listLevelDatas.size(), 1u);
  // at(0) throws when the wave is missing, which fails the test instead of reading past the end of
  // the list.
  const Class::waveData& wave = table.listLevelDatas[0].waveDatas.at(0);
  EXPECT_EQ(wave.TargteName, "TA");
  EXPECT_EQ(wave.BarrierName, "a/b");
  EXPECT_EQ(wave.BossTargetName, "\xC3\xA9");
  EXPECT_FLOAT_EQ(wave.speed, 1.5f);
}

}  // namespace
