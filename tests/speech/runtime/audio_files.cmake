# Audio file streams of every type: content, failed writes, replacing files.
tovrin_add_test(runtime_audio_file_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime_audio_file_test.cpp ${CMAKE_CURRENT_LIST_DIR}/runtime_test_wav.cpp
  LIBS tovrin_speech_runtime_internals PkgConfig::SNDFILE)
