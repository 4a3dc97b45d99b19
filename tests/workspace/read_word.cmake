# "朗读单词" on the real window: recordings played, other words spoken.
tovrin_add_test(workspace_read_word_tests QT LOCKS pulse_sink
  SOURCES read_word_test.cpp main_window_fixture.cpp ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp
  LIBS tovrin_app PkgConfig::SNDFILE)
