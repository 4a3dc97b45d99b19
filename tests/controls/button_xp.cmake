tovrin_add_test(hls_color_tests SOURCES hls_color_test.cpp LIBS tovrin_controls)
tovrin_add_test(button_xp_tests
  SOURCES button_xp_paint_test.cpp button_xp_widget_test.cpp widget_events.cpp
  LIBS tovrin_controls QT)
