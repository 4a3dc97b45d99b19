# Rendering a long text into each audio file type with tovrin-say: time and
# real-time factor, and WAV against espeak-ng -w in the same run.
find_program(ESPEAK_NG_PROGRAM espeak-ng)
add_executable(audio_file_types audio_file_types.cpp)
add_dependencies(audio_file_types tovrin-say)
target_link_libraries(audio_file_types PRIVATE PkgConfig::SNDFILE)
target_compile_definitions(audio_file_types PRIVATE
  TOVRIN_SAY_PATH="$<TARGET_FILE:tovrin-say>"
  ESPEAK_NG_PATH="$<IF:$<BOOL:${ESPEAK_NG_PROGRAM}>,${ESPEAK_NG_PROGRAM},>"
  BENCH_TEXT_PATH="${PROJECT_SOURCE_DIR}/tests/data/words/gpl-3.txt")
