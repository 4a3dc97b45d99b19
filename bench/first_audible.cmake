# Speak -> first non-silent sample at the test sink's monitor, for a short and a very long text.
add_executable(first_audible ${CMAKE_CURRENT_LIST_DIR}/first_audible.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp)
target_include_directories(first_audible PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(first_audible PRIVATE tovrin_speech_runtime Threads::Threads)
