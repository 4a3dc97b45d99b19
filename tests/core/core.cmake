tovrin_add_test(core_tests SOURCES ascii_case_test.cpp program_folder_test.cpp text_codec_test.cpp LIBS tovrin_core)
