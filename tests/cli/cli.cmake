# tovrin-say: its pure parts, and the built program run as a user would.
tovrin_add_test(cli_tests SOURCES say_options_test.cpp event_json_test.cpp LIBS tovrin_cli)

tovrin_add_test(tovrin_say_tests
                SOURCES tovrin_say_test.cpp run_process.cpp ${PROJECT_SOURCE_DIR}/tests/speech/runtime/pulse_test_daemon.cpp
                LIBS tovrin_core PkgConfig::SNDFILE LOCKS pulse_sink)
target_include_directories(tovrin_say_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/speech/runtime)
add_dependencies(tovrin_say_tests tovrin-say)
target_compile_definitions(tovrin_say_tests PRIVATE TOVRIN_SAY_PATH="$<TARGET_FILE:tovrin-say>")
