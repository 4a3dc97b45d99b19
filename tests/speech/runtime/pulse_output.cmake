tovrin_add_test(pulse_output_tests
  SOURCES pulse_output_test.cpp pulse_output_failure_test.cpp pulse_test_daemon.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp
  LIBS tovrin_speech_runtime_internals Threads::Threads
  LOCKS pulse_sink)
tovrin_add_test(pulse_clock_tests SOURCES pulse_clock_test.cpp LIBS tovrin_speech_runtime_internals)
