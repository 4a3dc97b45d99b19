# tovrin-say reading RTF files, run as a user would; it renders to files,
# so the test sink is not needed.
tovrin_add_test(tovrin_say_rtf_tests SOURCES tovrin_say_rtf_test.cpp run_process.cpp
                LIBS tovrin_core)
add_dependencies(tovrin_say_rtf_tests tovrin-say)
target_compile_definitions(tovrin_say_rtf_tests PRIVATE TOVRIN_SAY_PATH="$<TARGET_FILE:tovrin-say>")
