# The window's event loop while it saves a long text as an audio file.
add_executable(save_audio_stall save_audio_stall.cpp ${PROJECT_SOURCE_DIR}/tests/support/temp_dir.cpp)
target_include_directories(save_audio_stall PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(save_audio_stall PRIVATE tovrin_app Qt6::Widgets)
target_compile_definitions(save_audio_stall PRIVATE
  BENCH_TEXT_PATH="${PROJECT_SOURCE_DIR}/tests/data/words/gpl-3.txt")
