add_executable(event_accuracy ${CMAKE_CURRENT_LIST_DIR}/event_accuracy.cpp
  ${PROJECT_SOURCE_DIR}/tests/speech/runtime/espeak_word_probe.cpp)
target_include_directories(event_accuracy PRIVATE ${PROJECT_SOURCE_DIR}/tests/speech/runtime
  ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(event_accuracy PRIVATE TOVRIN_WORDS_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/words/gpl-3.txt")
target_link_libraries(event_accuracy PRIVATE tovrin_speech_runtime_internals PkgConfig::ESPEAK Qt6::Core)
