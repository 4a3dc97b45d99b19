#pragma once
// Standard output as tovrin-say writes to it: a pipe whose reader has gone
// ends the run quietly with kExitUnwritableOutput, as other tools end
// (SIGPIPE is ignored, so the write itself reports it); any other failure
// is said in one line. Audio for standard output is rendered into a file
// first, as a WAV file's header needs the length of its audio, and then
// copied.

#include <cstdio>
#include <string>

namespace tovrin::cli {

// result, or kExitUnwritableOutput when what was written to out cannot be
// flushed (a message unless the pipe was closed). Called right after the
// writes, it names their reason.
int CheckStandardOutput(int result, std::FILE* out, std::FILE* err);

// A new name under $TMPDIR (or /tmp) for audio bound for standard output:
// hidden, with this process's number and a random part. The file stream
// writes it as it writes every file, through a temporary file of its own
// that a signal removes.
std::string StandardOutputAudioPath(const char* extension);

// Takes the file at path (removed at once, so nothing is left behind) and
// copies it to out. kExitOk, or kExitUnwritableOutput (with a message
// unless the pipe was closed).
int MoveToStandardOutput(const std::string& path, std::FILE* out, std::FILE* err);

}  // namespace tovrin::cli
