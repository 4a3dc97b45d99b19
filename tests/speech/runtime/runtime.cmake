# The speech runtime's own tests: voice, events, tokens, file streams.
set(RUNTIME_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
tovrin_add_test(runtime_sound_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_voice_test.cpp ${RUNTIME_TEST_DIR}/runtime_test_events.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp
  LIBS tovrin_speech_runtime_internals Threads::Threads
  LOCKS pulse_sink)
tovrin_add_test(runtime_file_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_file_test.cpp ${RUNTIME_TEST_DIR}/runtime_test_events.cpp
          ${RUNTIME_TEST_DIR}/runtime_test_wav.cpp
  LIBS tovrin_speech_runtime_internals PkgConfig::SNDFILE)
tovrin_add_test(runtime_api_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_api_test.cpp
  LIBS tovrin_speech_runtime_internals)
tovrin_add_test(runtime_noserver_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_noserver_test.cpp ${RUNTIME_TEST_DIR}/runtime_test_events.cpp
          ${RUNTIME_TEST_DIR}/runtime_test_wav.cpp
  LIBS tovrin_speech_runtime PkgConfig::SNDFILE)
tovrin_add_test(runtime_noengine_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_noengine_test.cpp
  LIBS tovrin_speech_runtime)
tovrin_add_test(runtime_server_fault_tests
  SOURCES ${RUNTIME_TEST_DIR}/runtime_server_fault_test.cpp ${RUNTIME_TEST_DIR}/runtime_test_events.cpp
          ${RUNTIME_TEST_DIR}/pulse_test_daemon.cpp
  LIBS tovrin_speech_runtime Threads::Threads)
tovrin_add_test(rate_steps_tests
  SOURCES ${RUNTIME_TEST_DIR}/rate_steps_test.cpp ${RUNTIME_TEST_DIR}/runtime_test_wav.cpp
  LIBS tovrin_speech_runtime PkgConfig::SNDFILE)
