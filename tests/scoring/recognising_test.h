#pragma once
// A test suite that recognises speech: one recogniser for the whole suite,
// so its model loads once, and a folder for the suite's renderings.

#include <gtest/gtest.h>

#include "scoring/recogniser.h"
#include "temp_dir.h"

namespace tovrin::test {

class RecognisingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    recogniser = new scoring::Recogniser;
    recogniser->Preload();
  }
  static void TearDownTestSuite() {
    delete recogniser;
    delete dir;
  }

  static inline TempDir* dir = nullptr;
  static inline scoring::Recogniser* recogniser = nullptr;
};

}  // namespace tovrin::test
