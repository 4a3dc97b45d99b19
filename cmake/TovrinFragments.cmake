# Includes every *.cmake fragment beside the calling CMakeLists.txt, so each
# group of tests or benchmarks keeps its own small build file.
macro(tovrin_include_fragments)
  file(GLOB _tovrin_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _tovrin_fragments)
  foreach(_f IN LISTS _tovrin_fragments)
    include(${_f})
  endforeach()
endmacro()
