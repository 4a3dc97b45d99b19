# Speak, Pause, Resume and a purge: time spent in the call, with the sound server running and stopped.
add_executable(command_latency command_latency.cpp ${PROJECT_SOURCE_DIR}/tests/speech/runtime/pulse_test_daemon.cpp)
target_include_directories(command_latency PRIVATE ${PROJECT_SOURCE_DIR}/tests/speech/runtime)
target_link_libraries(command_latency PRIVATE tovrin_speech_runtime Threads::Threads)
