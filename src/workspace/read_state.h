#pragma once
// The workspace's reading state and what the read-aloud buttons show in it.

namespace tovrin {

enum ReadState : int { Reading = 0, Paused = 1, Stopped = 2 };

struct ReadButtons {
  bool startShown;       // "开始朗读" (1001)
  bool pauseShown;       // "暂停朗读" (1004), in the same place
  bool settingsEnabled;  // "设置" (1003)
  bool stepsEnabled;     // "上一句" (1005), "下一句" (1006)
};

// The one rule for the read-aloud buttons; every other button stays as it is.
ReadButtons ButtonsFor(ReadState state);

}  // namespace tovrin
