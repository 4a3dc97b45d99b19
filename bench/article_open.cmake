# Opening a 2 MB article from the library: store lookup, text box, first paint.
add_executable(article_open article_open.cpp ${PROJECT_SOURCE_DIR}/tests/support/temp_dir.cpp)
target_include_directories(article_open PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(article_open PRIVATE tovrin_app tovrin_library tovrin_core PkgConfig::SQLITE
                      Qt6::Widgets)
