// The message of a reading that cannot start: a Chinese reason for each
// common failure, the engine's English words only as the detail.
#include "workspace/read_failure.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

bool HasChinese(const std::string& utf8) {
  // Every CJK ideograph of the basic block starts with a byte E4..E9.
  for (unsigned char c : utf8)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

struct FailureCase {
  const char* name;
  ReadFailure failure;
  const char* reasonStart;
  const char* englishDetail;  // the engine's text the detail starts with
};

class ReadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailureTest, ReasonInChineseEngineTextAsDetail) {
  const FailureCase& c = GetParam();
  EXPECT_EQ(c.failure.reason.rfind(c.reasonStart, 0), 0u) << c.failure.reason;
  EXPECT_TRUE(HasChinese(c.failure.reason));
  EXPECT_EQ(c.failure.reason.find(c.englishDetail), std::string::npos);
  EXPECT_EQ(c.failure.detail.rfind(c.englishDetail, 0), 0u) << c.failure.detail;
  const std::string text = c.failure.Text();
  EXPECT_EQ(text, c.failure.reason + "\n\n详细信息：" + c.failure.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    ::testing::Values(
        FailureCase{"NoSoundServer", SpeakFailure(speech::SPERR_NO_AUDIO_OUTPUT, nullptr),
                    "无法朗读：没有可用的声音输出。", "No sound output is available"},
        FailureCase{"NoVoice", NoVoiceFailure("Error creating voice"), "无法朗读：找不到可用的语音。",
                    "Error creating voice"},
        FailureCase{"NoVoiceWithoutEngineText", NoVoiceFailure(""), "无法朗读：找不到可用的语音。",
                    "Unspecified failure"},
        FailureCase{"EngineFailed", SpeakFailure(speech::SPERR_ENGINE_FAILED, nullptr),
                    "无法朗读：语音引擎出错", "The speech engine failed"},
        FailureCase{"AnythingElse", SpeakFailure(speech::E_INVALIDARG, nullptr), "无法朗读：",
                    "An argument is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFailure, NoDetailNoDetailLine) {
  EXPECT_EQ((ReadFailure{"无法朗读。", ""}).Text(), "无法朗读。");
}

}  // namespace
}  // namespace tovrin
