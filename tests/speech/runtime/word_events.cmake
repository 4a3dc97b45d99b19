tovrin_add_test(word_events_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/word_events_test.cpp ${CMAKE_CURRENT_LIST_DIR}/word_events_engine_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/espeak_word_probe.cpp ${CMAKE_CURRENT_LIST_DIR}/word_test_text.cpp
  LIBS tovrin_speech_runtime_internals PkgConfig::ESPEAK)
