# tovrin_add_test(NAME SOURCES src... LIBS lib... [QT] [LOCKS lock...] [INCLUDES dir...])
# One GoogleTest binary per call, registered with ctest under NAME. Sources
# and INCLUDES are relative to tests/.
# QT: the binary gets a QApplication (tests/support/qt_test_main.cpp) and runs on an
#     Xvfb display of its own, so parallel widget tests never steal each other's focus.
# LOCKS: ctest resource locks, e.g. "pulse_sink" for tests that record the test sink's monitor.
# INCLUDES: folders of helpers shared with tests of another folder.
function(tovrin_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LOCKS;INCLUDES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${T_INCLUDES})
  if(T_QT)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tovrin_test_support GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} tovrin_test_support GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE TOVRIN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(T_QT)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-own-display $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
  endif()
endfunction()

# A test binary built with address and undefined-behaviour checks from the
# given sources, so a read past the end of an input fails instead of passing by luck.
function(tovrin_sanitize_test name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=address,undefined)
endfunction()
