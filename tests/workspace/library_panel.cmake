# The article library panel: its text and tree rules, and the panel on the real window.
tovrin_add_test(article_text_tests SOURCES article_text_test.cpp LIBS tovrin_workspace)
tovrin_add_test(find_tree_item_tests QT SOURCES find_tree_item_test.cpp LIBS tovrin_workspace)

tovrin_add_test(workspace_library_tests QT LOCKS pulse_sink
  SOURCES library_panel_test.cpp library_reading_test.cpp main_window_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/library/sqlite_fixture.cpp
  LIBS tovrin_app PkgConfig::SQLITE)
target_include_directories(workspace_library_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/library)

tovrin_add_test(article_place_tests QT LOCKS pulse_sink
  SOURCES article_place_test.cpp main_window_fixture.cpp ${PROJECT_SOURCE_DIR}/tests/library/sqlite_fixture.cpp
  LIBS tovrin_app PkgConfig::SQLITE)
target_include_directories(article_place_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/library)
