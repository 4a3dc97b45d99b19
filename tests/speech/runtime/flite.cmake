# Flite's text rules, and its voices through the voice object (when built in).
tovrin_add_test(flite_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/word_test_text.cpp
  LIBS tovrin_speech_runtime_internals)
if(TOVRIN_HAVE_FLITE)
  tovrin_add_test(flite_voice_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_voice_test.cpp ${CMAKE_CURRENT_LIST_DIR}/runtime_test_events.cpp
            ${CMAKE_CURRENT_LIST_DIR}/runtime_test_wav.cpp ${CMAKE_CURRENT_LIST_DIR}/word_test_text.cpp
    LIBS tovrin_speech_runtime_internals PkgConfig::SNDFILE)
endif()
if(TOVRIN_HAVE_FLITE)
  tovrin_add_test(flite_sound_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_sound_test.cpp ${CMAKE_CURRENT_LIST_DIR}/runtime_test_events.cpp
            ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp
    LIBS tovrin_speech_runtime_internals Threads::Threads
    LOCKS pulse_sink)
endif()
