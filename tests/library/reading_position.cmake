tovrin_add_test(reading_position_store_tests
  SOURCES reading_position_store_test.cpp sqlite_fixture.cpp
  LIBS tovrin_library PkgConfig::SQLITE)
