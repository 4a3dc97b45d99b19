tovrin_add_test(help_window_tests QT
  SOURCES help_window_test.cpp main_window_fixture.cpp
  LIBS tovrin_app)
