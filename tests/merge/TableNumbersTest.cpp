// Numbers in text tables, read when the table loads: what reads, and the refusal naming the row
// and column of the first cell that does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CardBuffInfo.h"
#include "foundation/GunPropertyData.h"
#include "merge/TableNumbers.h"

namespace {

using TableNumbers::Kind;

// Checks which cell texts are accepted for an amount, a decimal and a whole number, and what the
// check of a whole table reports. The table check gets columns as a name, a pointer to the string
// member and a kind; it returns an empty text when every listed cell reads.
TEST(TableNumbers, WhatReadsAsEachKind) {
  struct Case {
    const char* text;
    Kind kind;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"1800", Kind::Amount, true},    {"1.5K", Kind::Amount, true}, {" 2.25M ", Kind::Amount, true},
      {"K", Kind::Amount, false},      {"", Kind::Amount, false},    {"12abc", Kind::Amount, false},
      {"1.078", Kind::Decimal, true},  {"+3", Kind::Decimal, true},  {"1.5K", Kind::Decimal, false},
      {"1.2.3", Kind::Decimal, false}, {"", Kind::Decimal, false},   {"7", Kind::Whole, true},
      {"-2", Kind::Whole, true},       {"2.5", Kind::Whole, false},  {"99999999999", Kind::Whole, false},
      {"x", Kind::Whole, false},
  };
  // A suffix reads only as an Amount, and a Whole must also fit its range: 99999999999 is all
  // digits and is still refused.
  for (const Case& c : cases) EXPECT_EQ(TableNumbers::Reads(c.text, c.kind), c.reads) << '"' << c.text << '"';
}

TEST(TableNumbers, TheFirstBadCellIsNamedByRowAndColumn) {
  std::vector<GunPropertyData> rows(3);
  for (GunPropertyData& r : rows) {
    r.planePrice = "1.8K";
    r.planePriceCoefficient = "1.078";
  }
  const std::initializer_list<TableNumbers::Column<GunPropertyData>> columns = {
      {"planePrice", &GunPropertyData::planePrice, Kind::Amount},
      {"planePriceCoefficient", &GunPropertyData::planePriceCoefficient, Kind::Decimal}};
  EXPECT_EQ(TableNumbers::Check("Data/GunsProperty", rows, columns), "");
  // Two cells are bad, in the last column of row 2 and the first column of row 3. Rows are
  // searched before columns, so row 2 is the one named; rows count from 1.
  rows[1].planePriceCoefficient = "1,078";
  rows[2].planePrice = "lots";
  EXPECT_EQ(TableNumbers::Check("Data/GunsProperty", rows, columns),
            "Data/GunsProperty row 2 column planePriceCoefficient: \"1,078\" is not a number");
  std::vector<CardBuffInfo> cards(1);
  cards[0].card1 = "one";
  EXPECT_EQ(TableNumbers::Check("Data/CardBuffInfo", cards, {{"card1", &CardBuffInfo::card1, Kind::Whole}}),
            "Data/CardBuffInfo row 1 column card1: \"one\" is not a number");
}

}  // namespace
