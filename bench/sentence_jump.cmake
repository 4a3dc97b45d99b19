# Previous/next sentence: from the jump to the first sound of the new sentence at the test sink's monitor.
add_executable(sentence_jump ${CMAKE_CURRENT_LIST_DIR}/sentence_jump.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/monitor_recorder.cpp)
target_include_directories(sentence_jump PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(sentence_jump PRIVATE tovrin_workspace Threads::Threads)
