// Numbers as text: the numeric test, the start of a number, the reading of
// a text and the mask formatting, and that what the formatting writes always
// passes the test and reads back as what it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NumericText.h"

using namespace NumericText;

namespace {
constexpr double kLargest = std::numeric_limits<double>::max();
}

TEST(NumericText, WhichTextsAreNumbersAndWhichAreTheirStart) {
  struct Case {
    const char* text;
    bool numeric;
    bool unfinished;
  };
  const Case cases[] = {
      {"12", true, false},     {"-3.5", true, false},   {"+.5", true, false},  {"4.", true, false},
      {"2,25", true, false},   {"007", true, false},    {"", false, true},     {"-", false, true},
      {"+", false, true},      {".", false, true},      {",", false, true},    {"-.", false, true},
      {"1.2.3", false, false}, {"1,2.3", false, false}, {"12a", false, false}, {" 12", false, false},
      {"12 ", false, false},   {"1e5", false, false},   {"--1", false, false}, {"+-1", false, false},
      {"1-", false, false},    {"..", false, false},    {"a", false, false},   {"\u0661\u0662", false, false},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(IsNumeric(text), c.numeric) << c.text;
    EXPECT_EQ(IsUnfinished(text), c.unfinished) << c.text;
  }
}

TEST(NumericText, ReadingTakesTheLeadingNumberAndNeverGivesInfinity) {
  const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
  const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1");
  struct Case {
    QString text;
    double value;
  };
  const Case cases[] = {
      {"12", 12},    {"-3.5", -3.5}, {"+.5", 0.5},   {"2,25", 2.25},   {"4.", 4},
      {"12abc", 12}, {"abc", 0},     {"", 0},        {"-", 0},         {".", 0},
      {"  7", 7},    {"1e5", 1},     {"3.5.1", 3.5}, {huge, kLargest}, {"-" + huge, -kLargest},
      {tiny, 0},     {"-0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDouble(c.text), c.value) << c.text.left(20).toStdString();
}

TEST(NumericText, FormatWithTheProgramsMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* text;
  };
  const Case cases[] = {
      // At least one integer digit, also where the mask has only "#".
      {0, "###", "0"},
      {0.5, "###.00", "0.50"},
      {0.25, "#.##", "0.25"},
      {5, "###", "5"},
      {12.6, "###", "13"},
      {2.5, "###", "3"},
      {-2.5, "###", "-3"},
      {1234567, "###", "1234567"},
      // Signs: "+" marks positive numbers and zero; a minus is always written.
      {5, "+###", "+5"},
      {0, "+####", "+0"},
      {-5, "+###", "-5"},
      {-5, "###", "-5"},
      {-5, "-###", "-5"},
      {-0.001, "###.00", "0.00"},
      {-0.001, "+###.00", "+0.00"},
      // Decimals: "0" always written, "#" only when not zero.
      {3.14159, "####.0000", "3.1416"},
      {1.5, "###.000", "1.500"},
      {1.5, "#.##", "1.5"},
      {1, "#.##", "1"},
      {1.2, "#.0#", "1.2"},
      {1, "#.0#", "1.0"},
      {1.25, "#.0#", "1.25"},
      {7, "000", "007"},
      {-7, "000.0", "-007.0"},
      // Characters outside the mask language are not written.
      {1500, "#,###", "1500"},
      {50, "##%", "50"},
      {5, "", "5"},
      {5.6, "", "6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.text)) << c.value << " " << c.mask;
}

TEST(NumericText, FormatOfValuesThatAreNotFinite) {
  EXPECT_EQ(Format(std::nan(""), "###.00"), "0.00");
  EXPECT_EQ(ToDouble(Format(std::numeric_limits<double>::infinity(), "###")), kLargest);
  EXPECT_EQ(ToDouble(Format(-std::numeric_limits<double>::infinity(), "+###")), -kLargest);
}

// A field restores formatted texts and checks them again: every text the
// formatting writes must pass the test and read back as the number it shows,
// or the field would refuse its own correction.
TEST(NumericText, EveryFormattedTextIsANumberThatReadsBackAsShown) {
  const char* masks[] = {"###",     "####", "+###", "+####", "###.00", "+###.00", "####.0000",
                         "###.000", "#.##", "0.0#", "",      "#,###",  "abc"};
  const double values[] = {0,        -0.0,      0.4,          0.5,          -0.5,     1,    -1,    9.995, 99.5,
                           123.456,  -123.456,  1e-9,         -1e-9,        0.004999, 1e15, -1e15, 1e300, -1e300,
                           kLargest, -kLargest, 2147483647.5, -2147483648.5};
  for (const char* m : masks) {
    const QString mask = QString::fromUtf8(m);
    for (double v : values) {
      const QString text = Format(v, mask);
      ASSERT_TRUE(IsNumeric(text)) << m << " " << v << " -> " << text.toStdString();
      EXPECT_EQ(Format(ToDouble(text), mask), text) << m << " " << v;
    }
  }
}
