# Write -> first sample at the test sink's monitor, and the stream's lead.
add_executable(pulse_latency pulse_latency.cpp ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp)
target_include_directories(pulse_latency PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(pulse_latency PRIVATE tovrin_speech_runtime_internals Threads::Threads)
