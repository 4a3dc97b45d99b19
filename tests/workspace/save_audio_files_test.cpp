// "保存成音频文件" and the files around it: an audio name its subtitles
// would overwrite is refused with a message, planted links are replaced
// rather than written through, and the window terminated during a save
// leaves no temporary file and the old file as it was.
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "main_window_fixture.h"
#include "temp_dir.h"
#include "tovrin/user_files.h"
#include "workspace/save_audio_dialog.h"

namespace tovrin::test {
namespace {

bool HasTempFile(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".part-") != std::string::npos) return true;
  return false;
}

class SaveAudioFilesTest : public MainWindowTest {
 protected:
  // Saves through the command after the file dialog; the message shown, if any.
  QString Save(const std::u16string& text, const std::string& path, bool subtitles) {
    QString message;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message = box->text();
        box->accept();
      }
    });
    answer.start(10);
    work().saveAudio.SaveAudio(text, {path, speech::AudioFileType::Wav, subtitles}, false);
    return message;
  }
  TempDir out;
};

TEST_F(SaveAudioFilesTest, AnAudioNameItsSubtitlesWouldOverwriteIsRefused) {
  for (const char* name : {"notes.srt", "notes.lrc"}) {
    SCOPED_TRACE(name);
    const QString message = Save(u"Hello there.", out.File(name), true);
    EXPECT_TRUE(message.startsWith(QStringLiteral("保存音频文件失败："))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("同一个文件"))) << message.toStdString();
    EXPECT_FALSE(std::filesystem::exists(out.File(name)));
  }
  // Without subtitles such a name is an audio file like any other.
  const QString saved = Save(u"Hello there.", out.File("notes.srt"), false);
  EXPECT_TRUE(saved.startsWith(QStringLiteral("已保存："))) << saved.toStdString();
}

TEST_F(SaveAudioFilesTest, PlantedLinksAreReplacedAndWhatTheyPointToIsKept) {
  for (const char* name : {"talk.wav", "talk.srt", "talk.lrc"}) {
    const std::string theirs = out.File(std::string("theirs-") + name);
    WriteFile(theirs, "their file");
    ASSERT_EQ(::symlink(theirs.c_str(), out.File(name).c_str()), 0);
  }
  EXPECT_TRUE(Save(u"Hello there.", out.File("talk.wav"), true).startsWith(QStringLiteral("已保存：")));
  for (const char* name : {"talk.wav", "talk.srt", "talk.lrc"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(out.File(std::string("theirs-") + name)), "their file");
    EXPECT_FALSE(std::filesystem::is_symlink(out.File(name)));
  }
}

// The save runs in a copy of this test program that terminates itself
// (SIGTERM) as soon as the render writes its temporary file, with the
// program's own handlers installed as main() installs them.
TEST_F(SaveAudioFilesTest, TerminatedDuringASaveTheWindowLeavesNoTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The copy runs this body again: it must use the folder made here.
  if (!std::getenv("TOVRIN_TEST_SAVE_FOLDER")) setenv("TOVRIN_TEST_SAVE_FOLDER", out.path().c_str(), 1);
  const std::string folder = std::getenv("TOVRIN_TEST_SAVE_FOLDER");
  const std::string target = folder + "/keep.wav";
  WriteFile(target, "old content");
  std::u16string text;
  for (int i = 0; i < 4000; ++i) text += u"The quick brown fox jumps over the lazy dog. ";
  EXPECT_EXIT(
      {
        speech::RemoveTempFilesOnSignals({SIGINT, SIGTERM, SIGHUP});
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
          if (HasTempFile(folder)) std::raise(SIGTERM);
        });
        watch.start(5);
        work().saveAudio.SaveAudio(text, {target, speech::AudioFileType::Wav, true}, false);
        std::exit(0);  // the render ended before the signal: the test fails
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
  EXPECT_FALSE(HasTempFile(folder));
  EXPECT_EQ(ReadFile(target), "old content");
  unsetenv("TOVRIN_TEST_SAVE_FOLDER");
}

}  // namespace
}  // namespace tovrin::test
