// The practice strip's line: the reading's count, the seconds left in the
// silence counting down and held over a pause, the result after them.
#include "workspace/practice_strip.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tovrin {
namespace {

TEST(PracticeStripTest, CountsReadingsAndTheSecondsLeftToRepeat) {
  QWidget window;
  CPracticeStrip strip(&window);
  strip.ShowReading(2, 3);
  EXPECT_EQ(strip.text(), QStringLiteral("第 2/3 遍"));
  EXPECT_EQ(strip.SecondsLeft(), -1);
  strip.ShowGap(2, 3, 2500);
  EXPECT_EQ(strip.text(), QStringLiteral("第 2/3 遍　请跟读 3 秒"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.SecondsLeft() == 2; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return strip.text() == QStringLiteral("第 2/3 遍　请跟读 2 秒"); }, 500));
  // A pause holds the count however long it lasts.
  strip.HoldCount();
  QTest::qWait(1200);
  EXPECT_EQ(strip.SecondsLeft(), 2);
  strip.GoOnCounting();
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.SecondsLeft() == 1; }, 1500));
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.SecondsLeft() == 0; }, 2000));
  strip.ShowResult(QStringLiteral("没有听到声音"));
  EXPECT_EQ(strip.text(), QStringLiteral("第 2/3 遍　没有听到声音"));
  strip.ShowLine(QStringLiteral("全文跟读 80%"));
  EXPECT_EQ(strip.text(), QStringLiteral("全文跟读 80%"));
  strip.Clear();
  EXPECT_EQ(strip.text(), QString());
}

}  // namespace
}  // namespace tovrin
