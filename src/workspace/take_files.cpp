/*
 * Saves practice takes as numbered sets of three files: the recording and two subtitle files.
 * Every target name is checked before the first write, so a name already taken leaves the folder
 * untouched. The first failure ends the run with its reason in error, which must not be null.
 */
#include "workspace/take_files.h"

#include <cstdio>
#include <filesystem>

#include "scoring/recording_file.h"
#include "settings/settings_file.h"
#include "speech/subtitles.h"

namespace tovrin {

std::string TakeFileName(size_t index) {
  // Padded to at least three digits: index 0 gives 001, index 999 gives 1000.
  char number[16];
  std::snprintf(number, sizeof number, "%03zu", index + 1);
  return std::string("跟读") + number;
}

bool WriteTakeFiles(const std::vector<SavedTake>& takes, const std::string& folder, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::path(folder), ec)) {
    *error = "文件夹“" + folder + "”不存在。";
    return false;
  }
  for (size_t i = 0; i < takes.size(); ++i)
    for (const char* extension : {".wav", ".lrc", ".srt"}) {
      const fs::path path = fs::path(folder) / (TakeFileName(i) + extension);
      // symlink_status does not follow links, so a dangling link also counts as taken.
      if (fs::exists(fs::symlink_status(path, ec))) {
        *error = "文件夹里已有“" + path.filename().string() + "”，没有保存录音。请选一个空文件夹。";
        return false;
      }
    }
  for (size_t i = 0; i < takes.size(); ++i) {
    const std::string base = (fs::path(folder) / TakeFileName(i)).string();
    std::string why;
    if (!scoring::WriteRecordingFile(takes[i].recording, base + ".wav", &why)) {
      *error = "无法写入录音：" + why;
      return false;
    }
    // One cue from 0 to the recording's length, rounded to the nearest millisecond: 2.3456 s gives
    // 2346.
    const std::vector<SubtitleCue> cues = {
        {0, uint64_t(takes[i].recording.Seconds() * 1000 + 0.5), takes[i].sentence}};
    if (!ReplaceSettingsFile(base + ".lrc", LrcText(cues)) || !ReplaceSettingsFile(base + ".srt", SrtText(cues))) {
      *error = "无法写入字幕文件“" + base + "”。";
      return false;
    }
  }
  return true;
}

}  // namespace tovrin
