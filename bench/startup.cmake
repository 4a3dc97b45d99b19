# Start-up to the first shown main window: 10,000 stored articles against none.
add_executable(startup startup.cpp ${PROJECT_SOURCE_DIR}/tests/support/temp_dir.cpp)
target_include_directories(startup PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(startup PRIVATE tovrin_app tovrin_library PkgConfig::SQLITE Qt6::Widgets)
