# Sentence finding and the spoken-text highlighter. The settings store's
# sources are compiled in so these tests need only what they exercise.
tovrin_add_test(sentence_finder_tests
  SOURCES sentence_finder_test.cpp
          ${PROJECT_SOURCE_DIR}/src/workspace/sentence_finder.cpp
          ${PROJECT_SOURCE_DIR}/src/workspace/spoken_text.cpp)
target_include_directories(sentence_finder_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)

tovrin_add_test(spoken_highlighter_tests QT
  SOURCES spoken_highlighter_test.cpp
          ${PROJECT_SOURCE_DIR}/src/workspace/spoken_highlighter.cpp
          ${PROJECT_SOURCE_DIR}/src/workspace/sentence_finder.cpp
          ${PROJECT_SOURCE_DIR}/src/workspace/spoken_text.cpp
          ${PROJECT_SOURCE_DIR}/src/speech/settings_store.cpp
          ${PROJECT_SOURCE_DIR}/src/speech/settings_file.cpp
  LIBS tovrin_core)
target_include_directories(spoken_highlighter_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${SIMPLEINI_INCLUDE_DIR})
