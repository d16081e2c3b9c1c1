#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"

#include <gtest/gtest.h>

using sheet::ParseWholeNumber;
using sheet::ProtocolError;

TEST(WholeNumber, ReadsWhatTheSheetAccepts) {
  const struct {
    const char *text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"  7", 7},
      {"\t7", 7},
      {"+5", 5},
      {"-5", -5},
      {"007", 7},
      {"$ff", 255},
      {"$FF", 255},
      {"0x1A", 26},
      {"0X1a", 26},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWholeNumber(QString::fromUtf8(c.text)), c.value);
    EXPECT_EQ(sheet::TryParseWholeNumber(QByteArrayView(c.text)), c.value);  // straight from bytes
  }
}

TEST(WholeNumber, RefusesEverythingElseWithTheMessage) {
  const char *cases[] = {"",
                         " ",
                         "1.5",
                         "1 ",
                         "abc",
                         "12a",
                         "+",
                         "-",
                         "$",
                         "0x",
                         "$G",
                         "2147483648",
                         "-2147483649",
                         "$100000000",
                         "1,5",
                         "--1",
                         "99999999999999999999"};
  for (const char *text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(sheet::TryParseWholeNumber(QByteArrayView(text)), std::nullopt);
    try {
      ParseWholeNumber(QString::fromUtf8(text));
      ADD_FAILURE() << "accepted";
    } catch (const ProtocolError &error) {
      EXPECT_EQ(error.message(),
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
    }
  }
}
