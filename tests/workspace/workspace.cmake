tovrin_add_test(workspace_logic_tests SOURCES workspace_logic_test.cpp read_failure_test.cpp LIBS tovrin_workspace)

tovrin_add_test(workspace_window_tests QT
  SOURCES workspace_window_test.cpp workspace_menu_test.cpp main_window_fixture.cpp url_catcher.h
  LIBS tovrin_app)
set_target_properties(workspace_window_tests PROPERTIES AUTOMOC ON)

tovrin_add_test(workspace_read_aloud_tests QT LOCKS pulse_sink
  SOURCES read_aloud_test.cpp voice_settings_button_test.cpp main_window_fixture.cpp
  LIBS tovrin_app)
# Reading for learners: sentence steps, the practice schedule, reading positions.
tovrin_add_test(reading_practice_tests
  SOURCES sentence_steps_test.cpp practice_schedule_test.cpp position_keeping_test.cpp
  LIBS tovrin_workspace_text tovrin_core)
tovrin_add_test(sentence_reading_tests QT LOCKS pulse_sink
  SOURCES sentence_reading_test.cpp main_window_fixture.cpp
  LIBS tovrin_app)
