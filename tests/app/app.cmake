tovrin_add_test(app_placement_tests SOURCES window_placement_test.cpp LIBS tovrin_app)
tovrin_add_test(app_no_sound_tests QT
  SOURCES no_sound_test.cpp ../workspace/main_window_fixture.cpp
  LIBS tovrin_app)
target_include_directories(app_no_sound_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/workspace)
tovrin_add_test(app_sound_fault_tests QT
  SOURCES sound_fault_test.cpp ../workspace/main_window_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/speech/runtime/pulse_test_daemon.cpp
  LIBS tovrin_app)
target_include_directories(app_sound_fault_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/workspace
                           ${PROJECT_SOURCE_DIR}/tests/speech/runtime)
