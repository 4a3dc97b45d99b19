# The store's sources are compiled in directly so these tests do not depend on
# the rest of tovrin_speech linking.
tovrin_add_test(settings_store_tests
  SOURCES settings_store_test.cpp
          ${PROJECT_SOURCE_DIR}/src/speech/settings_store.cpp
          ${PROJECT_SOURCE_DIR}/src/speech/settings_file.cpp
  LIBS tovrin_core)
target_include_directories(settings_store_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${SIMPLEINI_INCLUDE_DIR})
