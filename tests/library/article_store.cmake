tovrin_add_test(article_store_tests
  SOURCES article_store_test.cpp article_store_files_test.cpp sqlite_fixture.cpp
  LIBS tovrin_library PkgConfig::SQLITE)
