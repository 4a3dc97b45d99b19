#pragma once
// The two INI files: "Tovrin.ini" (voice, rate, volume, highlight switches)
// and "TovrinApp.ini" (first-run hint flag). Nothing is cached: every read
// goes to the file, every write goes through at once (write, then rename).
// Section and key names compare without regard to case.

#include <string>

namespace tovrin {

// Full path of "Tovrin.ini"; assigned once by the main window at start-up.
std::string& SettingsPath();

std::string ReadVoiceName(const std::string& path);  // at most 1022 characters
void WriteVoiceName(const std::string& path, const std::string& name);
void WriteRate(const std::string& path, int rate);
void WriteVolume(const std::string& path, int volume);
void WriteColorSentence(const std::string& path, int on);
void WriteColorWord(const std::string& path, int on);

// The profile readers and writer under the operations above.
// An integer reads as the platform's reader does: optional white space, an
// optional sign and the leading decimal digits; anything else reads as 0.
int GetProfileInt(const std::string& path, const std::string& section, const std::string& key,
                  int defaultValue);
std::string GetProfileString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& defaultValue);
// Creates the file and the section when absent, replaces the key in place.
// A file that cannot be parsed is not destroyed: only the key written changes.
// False when the file could not be written (the old file is then intact).
bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace tovrin
