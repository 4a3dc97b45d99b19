#pragma once
// A fixture for tests of a voice speaking to the test sink: the voice, the log
// of its events and a recording of the sink's monitor.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "monitor_recorder.h"
#include "runtime_test_events.h"
#include "tovrin/speech_runtime.h"

namespace tovrin::speech {

class HeardVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpVoice::Create(&voice), S_OK) << ResultMessage(E_FAIL);
    log = std::make_unique<test::EventLog>(*voice);
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
  }
  void TearDown() override {
    log.reset();
    voice.reset();
    recorder.Stop();
  }

  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<test::EventLog> log;
  test::MonitorRecorder recorder;
};

}  // namespace tovrin::speech
