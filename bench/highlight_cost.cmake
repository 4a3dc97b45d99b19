# Cost of one word event's colouring on a 1 MB article (prints figures).
add_executable(highlight_cost highlight_cost.cpp
  ${PROJECT_SOURCE_DIR}/src/workspace/spoken_highlighter.cpp
  ${PROJECT_SOURCE_DIR}/src/workspace/sentence_finder.cpp
  ${PROJECT_SOURCE_DIR}/src/workspace/spoken_text.cpp
  ${PROJECT_SOURCE_DIR}/src/speech/settings_store.cpp
  ${PROJECT_SOURCE_DIR}/src/speech/settings_file.cpp)
target_include_directories(highlight_cost PRIVATE ${PROJECT_SOURCE_DIR}/src ${SIMPLEINI_INCLUDE_DIR})
target_link_libraries(highlight_cost PRIVATE tovrin_core Qt6::Widgets)
