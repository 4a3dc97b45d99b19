# Rendering a long text to WAV: tovrin-say -o against espeak-ng -w.
find_program(ESPEAK_NG_PROGRAM espeak-ng)
if(NOT ESPEAK_NG_PROGRAM)
  message(STATUS "espeak-ng not found: render_ratio is not built")
  return()
endif()
add_executable(render_ratio render_ratio.cpp)
add_dependencies(render_ratio tovrin-say)
target_compile_definitions(render_ratio PRIVATE
  TOVRIN_SAY_PATH="$<TARGET_FILE:tovrin-say>"
  ESPEAK_NG_PATH="${ESPEAK_NG_PROGRAM}"
  BENCH_TEXT_PATH="${PROJECT_SOURCE_DIR}/tests/data/words/gpl-3.txt")
