// Without eSpeak NG's data the voice cannot be made, and says why. The engine
// is one per process, so this binary holds nothing else.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_dir.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {
namespace {

TEST(NoEngineTest, CreateFailsWithTheReasonEveryTime) {
  test::TempDir empty;
  setenv("ESPEAK_DATA_PATH", empty.path().c_str(), 1);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::unique_ptr<SpVoice> voice;
    EXPECT_EQ(SpVoice::Create(&voice), E_FAIL);
    EXPECT_EQ(voice, nullptr);
    EXPECT_NE(ResultMessage(E_FAIL).find("eSpeak NG could not start"), std::string::npos) << ResultMessage(E_FAIL);
  }
}

}  // namespace
}  // namespace tovrin::speech
