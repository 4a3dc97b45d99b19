# The settings store over real INI files in temporary folders.
tovrin_add_test(settings_store_tests SOURCES settings_store_test.cpp LIBS tovrin_speech)
tovrin_add_test(learn_settings_tests SOURCES learn_settings_test.cpp LIBS tovrin_speech)
