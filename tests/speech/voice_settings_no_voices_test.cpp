// The voice settings dialog on a system without voices: eSpeak NG finds no
// data (ESPEAK_DATA_PATH points at an empty folder) and Flite is left out
// (TOVRIN_WITHOUT_FLITE), so the engine has no voice and the list nothing to show.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "settings/settings_store.h"
#include "voice_settings_fixture.h"

namespace tovrin::test {
namespace {

class NoVoicesTest : public VoiceSettingsTest {
 protected:
  static void SetUpTestSuite() {}  // no engine to start: see `engine` below
  static void TearDownTestSuite() {}
  void SetUp() override {
    home = std::make_unique<TempDir>();
    SettingsPath() = home->File("Tovrin.ini");
    engine.Initialize({});
    ASSERT_EQ(engine.GetVoiceCount(), 0) << "this test needs a system without voices";
  }
  CText2Speech engine;
};

TEST_F(NoVoicesTest, OpensWithAnEmptyListAndOkLeavesTheNameAlone) {
  WriteIni("[Set]\nColorWord=1\n");
  auto d = Open(engine);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(VoiceList(*d)->count(), 0);
  EXPECT_EQ(VoiceList(*d)->currentIndex(), -1);
  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("1008")), Qt::LeftButton);
  ASSERT_EQ(answerer.seen().size(), 1u) << "only the preview says there is no voice";
  EXPECT_TRUE(answerer.seen()[0].text.startsWith(QStringLiteral("无法预听")));

  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Name", "absent"), "absent");
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Rate", "?"), "0");
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Volume", "?"), "100");
  EXPECT_EQ(GetProfileString(SettingsPath(), "Set", "ColorWord", "?"), "1");
  d.reset();
  EXPECT_EQ(answerer.seen().size(), 1u);
}

TEST_F(NoVoicesTest, CancelClosesAndWritesNothing) {
  auto d = Open(engine);
  QTest::keyClick(d.get(), Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(IniExists());
  EXPECT_TRUE(answerer.seen().empty());
}

}  // namespace
}  // namespace tovrin::test
