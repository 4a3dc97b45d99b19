# Flite's text rules, and its voices through the voice object (when built in).
tovrin_add_test(flite_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/word_test_text.cpp
  LIBS tovrin_speech_runtime_internals)
if(TOVRIN_HAVE_FLITE)
  # The flite program, when installed, is the measure of each voice's own speed.
  find_program(FLITE_PROGRAM flite)
  tovrin_add_test(flite_voice_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_voice_test.cpp ${CMAKE_CURRENT_LIST_DIR}/runtime_test_events.cpp
            ${CMAKE_CURRENT_LIST_DIR}/runtime_test_wav.cpp ${CMAKE_CURRENT_LIST_DIR}/word_test_text.cpp
            ${PROJECT_SOURCE_DIR}/tests/cli/run_process.cpp
    LIBS tovrin_speech_runtime_internals PkgConfig::SNDFILE)
  target_include_directories(flite_voice_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/cli)
  target_compile_definitions(flite_voice_tests PRIVATE
    FLITE_PROGRAM_PATH="$<IF:$<BOOL:${FLITE_PROGRAM}>,${FLITE_PROGRAM},>")
endif()
if(TOVRIN_HAVE_FLITE)
  tovrin_add_test(flite_sound_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/flite_sound_test.cpp ${CMAKE_CURRENT_LIST_DIR}/runtime_test_events.cpp
            ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp
    LIBS tovrin_speech_runtime_internals Threads::Threads
    LOCKS pulse_sink)
endif()
