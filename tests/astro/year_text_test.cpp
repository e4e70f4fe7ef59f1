// The year as typed and as written.
#include "astro/year_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace lunokrai {
namespace {

// Checks the parser against a table of accepted and rejected texts, then the writer against exact
// decimal strings, each of which must parse back to its year. A rejected text is an empty
// optional, so it stays distinct from year 0.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(YearTextTest, ParseYearReadsDecimalAndHexadecimalYears) {
  struct Case {
    const char* text;
    std::optional<int32_t> year;
  };
  // Hexadecimal digits fill a 32-bit two's complement pattern and the sign then negates it:
  // $FFFFFFFF is -1, so -$FFFFFFFF is 1, while -$80000000 wraps back to kMin. Decimal years are
  // held to the signed range instead. Spaces may lead but not trail, and a tab may do neither.
  const Case cases[] = {
      {"2013", 2013},         {"   2013", 2013},        {"+2013", 2013},
      {"-2013", -2013},       {"  -0002013", -2013},    {"0", 0},
      {"-0", 0},              {"$7DD", 2013},           {"x7dd", 2013},
      {"X7Dd", 2013},         {"0x7DD", 2013},          {"0X0007dd", 2013},
      {"-$7DD", -2013},       {"+0x10", 16},            {"2147483647", kMax},
      {"-2147483648", kMin},  {"$7FFFFFFF", kMax},      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},      {"$80000000", kMin},      {"-$80000000", kMin},
      {"$0000000001", 1},
      // Invalid texts.
      {"2147483648", {}},     {"-2147483649", {}},      {"99999999999999999999", {}},
      {"$100000000", {}},     {"2013 ", {}},            {"\t2013", {}},
      {"", {}},               {" ", {}},                {"+", {}},
      {"-", {}},              {"$", {}},                {"0x", {}},
      {"+-1", {}},            {"- 1", {}},              {"12a", {}},
      {"$G", {}},             {"00x10", {}},            {"$-1", {}},
      {"2013\n", {}},         {"1e3", {}},              {"２０１３", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseYear(c.text), c.year);
  }
}

TEST(YearTextTest, YearTextIsPlainDecimalAndReadsBack) {
  struct Case {
    int32_t year;
    const char* text;
  };
  const Case cases[] = {{2013, "2013"}, {0, "0"}, {-1, "-1"}, {7, "7"},
                        {kMin, "-2147483648"}, {kMax, "2147483647"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(YearText(c.year), c.text);
    // For kMin the sign must count in the range check, since 2147483648 without it is rejected.
    EXPECT_EQ(ParseYear(YearText(c.year)), c.year);
  }
}

}  // namespace
}  // namespace lunokrai
