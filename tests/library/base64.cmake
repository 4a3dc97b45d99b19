tovrin_add_test(base64_tests SOURCES base64_test.cpp LIBS tovrin_library)

# The same cases against a sanitised build of the codec, so a read past the
# end of the input fails the test instead of passing by luck.
tovrin_add_test(base64_asan_tests SOURCES base64_test.cpp ${PROJECT_SOURCE_DIR}/src/library/base64.cpp)
target_include_directories(base64_asan_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(base64_asan_tests PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
target_link_options(base64_asan_tests PRIVATE -fsanitize=address,undefined)
