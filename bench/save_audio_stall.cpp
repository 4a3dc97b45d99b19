// Saves the GPL-3 text (5,600 words) from the real window into each audio
// type, as "保存成音频文件" does after the dialog, while a 5 ms timer ticks
// on the window's event loop; prints the longest gap between two ticks
// (goal: never more than 50 ms) and the time of the save, with eSpeak NG's
// American English voice.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/tovrin_dlg.h"
#include "core/text_codec.h"
#include "temp_dir.h"
#include "workspace/machine_read_dlg.h"
#include "workspace/save_audio_dialog.h"

using namespace tovrin;

int main(int argc, char** argv) {
  test::TempDir home;
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  // eSpeak NG renders the text in seconds; the window's choice would be slower voices.
  test::WriteFile(home.File("Tovrin.ini"), "[Voice]\nName=eSpeak NG English (America)\n");
  QApplication app(argc, argv);
  CTovrinDlg window;
  window.OnInitDialog();
  window.show();
  const std::u16string text = Utf8ToUtf16(test::ReadFile(BENCH_TEXT_PATH));

  // The message at the end is closed as soon as it shows.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  closer.start(20);

  std::printf("save_audio_stall: %s from the window, 5 ms ticks on its event loop\n", BENCH_TEXT_PATH);
  int failed = 0;
  for (auto type : {speech::AudioFileType::Wav, speech::AudioFileType::Mp3, speech::AudioFileType::Ogg,
                    speech::AudioFileType::Flac, speech::AudioFileType::Opus}) {
    QElapsedTimer sinceTick, total;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.restart());
    });
    const std::string path = home.File(std::string("gpl-3.") + speech::AudioFileExtension(type));
    total.start();
    sinceTick.start();
    tick.start(5);
    window.readDlg->saveAudio.SaveAudio(text, {path, type, true}, false);
    tick.stop();
    const bool saved = std::filesystem::exists(path);
    std::printf("  %-5s save %6.2f s, longest gap %3lld ms (goal <= 50)%s\n",
                speech::AudioFileExtension(type), total.elapsed() / 1000.0, static_cast<long long>(longest),
                saved ? "" : "  NOT SAVED");
    failed |= !saved;
    std::filesystem::remove(path);
  }
  return failed;
}
