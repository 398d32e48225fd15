#include "foundation/LazyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rows {
  std::vector<std::string> names;
};

// A read that counts its runs and answers with `result`.
LazyTable<Rows>::Read Counted(int& runs, std::optional<Rows> result) {
  return [&runs, result] {
    ++runs;
    return result;
  };
}

TEST(LazyTable, ReadsOnceAndOnlyWhenFirstAskedFor) {
  int runs = 0;
  LazyTable<Rows> table;
  EXPECT_FALSE(table.has_value()) << "nothing to read yet";
  table.ReadOnFirstUse(Counted(runs, Rows{{"a", "b"}}));
  EXPECT_EQ(runs, 0) << "set-up alone reads nothing";
  // Every way of asking reads the table, and the first one alone runs the read.
  const LazyTable<Rows>& seen = table;
  EXPECT_EQ(seen->names.size(), 2u);
  EXPECT_TRUE(static_cast<bool>(table));
  EXPECT_EQ((*table).names[1], "b");
  table->names.push_back("c");
  EXPECT_EQ(seen->names.size(), 3u) << "the rows read are kept, not read again";
  EXPECT_EQ(runs, 1);

  // A second set-up drops the rows and reads afresh at the next use.
  table.ReadOnFirstUse(Counted(runs, Rows{{"x"}}));
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->names, std::vector<std::string>{"x"});
  EXPECT_EQ(runs, 2);
}

TEST(LazyTable, AFailedReadStaysEmptyUntilTheNextSetUp) {
  int runs = 0;
  LazyTable<Rows> table;
  table.ReadOnFirstUse(Counted(runs, std::nullopt));
  EXPECT_FALSE(table.has_value());
  EXPECT_FALSE(static_cast<bool>(table));
  EXPECT_EQ(runs, 1) << "a failed read is not tried again at every use";
  table.ReadOnFirstUse(Counted(runs, Rows{{"back"}}));
  EXPECT_TRUE(table.has_value());
  EXPECT_EQ(runs, 2);
}

TEST(LazyTable, RowsSetOrClearedByHandReplaceAReadStillToCome) {
  int runs = 0;
  LazyTable<Rows> table;
  table.ReadOnFirstUse(Counted(runs, Rows{{"from the read"}}));
  table = Rows{{"by hand"}};
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->names, std::vector<std::string>{"by hand"});

  table.ReadOnFirstUse(Counted(runs, Rows{{"from the read"}}));
  table.reset();
  EXPECT_FALSE(table.has_value());
  EXPECT_EQ(runs, 0) << "neither read ran";
}

}  // namespace
