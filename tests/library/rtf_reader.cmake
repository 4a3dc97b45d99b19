tovrin_add_test(rtf_reader_tests SOURCES rtf_reader_test.cpp LIBS tovrin_rtf)

# The same cases against a sanitised build of the reader, so a read past the
# end of the input or an overflow fails the test instead of passing by luck.
tovrin_add_test(rtf_reader_asan_tests SOURCES rtf_reader_test.cpp ${RTF_READER_SOURCES}
                ${PROJECT_SOURCE_DIR}/src/core/text_codec.cpp)
target_include_directories(rtf_reader_asan_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(rtf_reader_asan_tests PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
target_link_options(rtf_reader_asan_tests PRIVATE -fsanitize=address,undefined)
