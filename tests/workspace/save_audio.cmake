# "保存成音频文件" on the real window: checks, the dialog, the render with its
# progress, cancel and messages.
tovrin_add_test(workspace_save_audio_tests QT LOCKS pulse_sink
  SOURCES save_audio_test.cpp main_window_fixture.cpp
  LIBS tovrin_app PkgConfig::SNDFILE)
