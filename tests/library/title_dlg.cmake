tovrin_add_test(title_dlg_tests QT SOURCES title_dlg_test.cpp LIBS tovrin_library_ui)
