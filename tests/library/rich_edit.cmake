tovrin_add_test(rich_edit_tests QT SOURCES rich_edit_test.cpp LIBS tovrin_library_ui)
