tovrin_add_test(xp_button_colors_tests SOURCES xp_button_colors_test.cpp LIBS tovrin_controls)
tovrin_add_test(xp_button_tests
  SOURCES xp_button_paint_test.cpp xp_button_widget_test.cpp xp_button_looks.cpp widget_events.cpp
  LIBS tovrin_controls QT)
