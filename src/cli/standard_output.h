#pragma once
// Standard output as tovrin-say writes to it: a pipe whose reader has gone
// ends the run quietly with kExitUnwritableOutput, as other tools end
// (SIGPIPE is ignored, so the write itself reports it); any other failure
// is said in one line. Audio for standard output is rendered into a
// private folder first, as a WAV file's header needs the length of its
// audio, and then copied.

#include <cstdio>
#include <string>

namespace tovrin::cli {

// result, or kExitUnwritableOutput when what was written to out cannot be
// flushed (a message unless the pipe was closed).
int CheckStandardOutput(int result, std::FILE* out, std::FILE* err);

// Copies the file to out. kExitOk, or kExitUnwritableOutput (with a
// message unless the pipe was closed).
int CopyToStandardOutput(const std::string& path, std::FILE* out, std::FILE* err);

// A new folder of this process's own under $TMPDIR (or /tmp), removed with
// everything in it when the object goes.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  explicit operator bool() const { return !path_.empty(); }
  const std::string& path() const { return path_; }  // empty when it could not be made

 private:
  std::string path_;
};

}  // namespace tovrin::cli
