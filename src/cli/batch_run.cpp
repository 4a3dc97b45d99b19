/*
 * Runs the batch as a single-threaded loop around child processes. RunBatch gathers the jobs,
 * settles the voice, makes the staging folder and installs the signal handlers, in that order,
 * then hands over to BatchRun. Each pass of its loop fills the free slots, waits on the pipes,
 * collects the children that ended and redraws the bar. Signals and child exits both arrive
 * through signalPipe, so all state changes happen in the loop and none in a handler.
 */
#include "cli/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "cli/batch_jobs.h"
#include "cli/batch_library.h"
#include "cli/progress_bar.h"
#include "cli/render_process.h"
#include "cli/say_files.h"
#include "cli/say_lexicon.h"
#include "cli/say_session.h"
#include "cli/say_voices.h"

namespace tovrin::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kProgressWidth = 40;
// The longest a pass waits, so a wake-up that gets lost delays the loop by a quarter of a second
// at most.
constexpr int kPollMs = 250;

// Signals reach the loop through a pipe: the handler only writes their number.
int signalPipe[2] = {-1, -1};

// Does only what is allowed in a signal handler. errno is put back because the signal may land
// between a failed call and the check of its error.
void OnSignal(int signalNumber) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  (void)!write(signalPipe[1], &number, 1);
  errno = saved;
}

bool CatchSignals() {
  // Non-blocking at both ends: the handler can't hang on a full pipe, and Wait can read until
  // nothing is left. Close-on-exec keeps the pipe out of the renders.
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  // SA_NOCLDSTOP limits SIGCHLD to children that end, not those merely stopped. SA_RESTART lets an
  // interrupted write carry on.
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaction(s, &action, nullptr);
  return true;
}

unsigned DefaultJobs() {
  cpu_set_t cpus;
  // Counts the processors this process may use, which can be fewer than the machine has. The
  // result is at least 1, since with a limit of 0 no job would ever start and the loop would not
  // end.
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return unsigned(std::max(CPU_COUNT(&cpus), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

struct Running {
  size_t job;
  std::unique_ptr<RenderProcess> process;
};

// Each job is taken once, through next_, and leaves one entry in codes_ when it succeeds or fails.
// Only jobs cut off or not yet started at an interruption leave none. The options are held by
// reference and must outlive the object.
class BatchRun {
 public:
  BatchRun(const SayOptions& options, std::vector<BatchJob> jobs, std::string voiceName, std::FILE* err)
      : options_(options), jobs_(std::move(jobs)), voiceName_(std::move(voiceName)), err_(err),
        bar_(isatty(fileno(err)) != 0), limit_(options.jobs ? unsigned(*options.jobs) : DefaultJobs()) {}

  int Run(const std::string& staging) {
    staging_ = staging;
    const auto started = std::chrono::steady_clock::now();
    // An interruption stops new jobs, but the loop goes on until the running children have ended
    // and been collected.
    while ((next_ < jobs_.size() && !interrupted_) || !running_.empty()) {
      StartMore();
      Wait();
      Reap();
      DrawBar();
    }
    ClearBar();
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Summarise();
    // The shell's convention for a death by signal: SIGINT is 2, so the status is 130.
    return interrupted_ ? 128 + interrupted_ : WorstExit(codes_);
  }

 private:
  void StartMore() {
    while (!interrupted_ && next_ < jobs_.size() && running_.size() < limit_) {
      const size_t job = next_++;
      const BatchInput& input = jobs_[job].input;
      // A job that fails before it has a process takes no slot, so the loop goes straight on to
      // the next.
      if (!input.error.empty()) {
        Failed(job, kExitUnreadableInput, "tovrin-say: " + input.error);
        continue;
      }
      if (const std::string clash = BatchClash(options_, jobs_[job]); !clash.empty()) {
        Failed(job, kExitUsage, "tovrin-say: " + clash);
        continue;
      }
      std::string why;
      auto process = RenderProcess::Start(RenderArgs(options_, jobs_[job], voiceName_, staging_), input.text, &why);
      if (!process) Failed(job, kExitFailure, "tovrin-say: cannot start the render of " + input.label + ": " + why);
      else running_.push_back({job, std::move(process)});
    }
  }

  void Wait() {
    // Built anew on each pass because the set of children changes.
    std::vector<pollfd> fds = {{signalPipe[0], POLLIN, 0}};
    for (const Running& r : running_) {
      fds.push_back({r.process->messagesFd(), POLLIN, 0});
      fds.push_back({r.process->progressFd(), POLLIN, 0});
    }
    // The result isn't needed: whether woken, timed out or interrupted, the pipes are all read
    // below without blocking.
    poll(fds.data(), fds.size(), kPollMs);
    unsigned char number = 0;
    // A SIGCHLD has done its work by waking poll. Of the other signals the first one counts, and
    // later ones are read and dropped.
    while (read(signalPipe[0], &number, 1) == 1)
      if (number != SIGCHLD && !interrupted_) Interrupt(number);
    for (Running& r : running_) Show(r.process->ReadPipes(false));
  }

  void Interrupt(int signalNumber) {
    interrupted_ = signalNumber;
    // The children stay in running_; Reap removes each one once it has really ended.
    for (Running& r : running_) r.process->Terminate();
  }

  void Reap() {
    for (auto it = running_.begin(); it != running_.end();) {
      int status = 0;
      if (!it->process->Ended(&status)) {
        ++it;
        continue;
      }
      // Reads the last output before the outcome is reported and before erase destroys the process
      // object.
      Show(it->process->ReadPipes(true));
      Ended(it->job, status);
      it = running_.erase(it);
    }
  }

  void Ended(size_t job, int status) {
    // After an interruption a render that still finished is kept, while one that didn't is neither
    // a failure nor a result.
    if (interrupted_ && !(WIFEXITED(status) && WEXITSTATUS(status) == kExitOk)) return;
    if (WIFSIGNALED(status))
      return Failed(job, kExitFailure, "tovrin-say: the render of " + jobs_[job].input.label + " ended by signal " +
                                           std::to_string(WTERMSIG(status)));
    // No message of ours: the child's own has come through its pipe.
    if (WEXITSTATUS(status) != kExitOk) return Failed(job, WEXITSTATUS(status), {});
    MoveIntoPlace(job);
  }

  // The finished files leave the hidden folder for the output folder.
  void MoveIntoPlace(size_t job) {
    // Both lists come from the same options and job and differ only in the folder, so equal
    // indexes mean the same file.
    const std::vector<std::string> from = OutputFiles(options_, jobs_[job], staging_);
    const std::vector<std::string> to = OutputFiles(options_, jobs_[job], *options_.outputDir);
    for (size_t i = 0; i < from.size(); ++i) {
      std::error_code ec;
      fs::rename(from[i], to[i], ec);
      if (ec) return Failed(job, kExitUnwritableOutput, "tovrin-say: cannot write " + to[i] + ": " + ec.message());
    }
    ++finished_;
    codes_.push_back(kExitOk);
  }

  // Takes in failures from before, during and after a render. The summary lists them by label and
  // code, as in "notes.txt (6)".
  void Failed(size_t job, int code, const std::string& message) {
    if (!message.empty()) Show({message});
    codes_.push_back(code);
    failures_.push_back(jobs_[job].input.label + " (" + std::to_string(code) + ")");
  }

  void Show(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // The bar stands on the current line without a line end, so it must go before a message is
    // printed; DrawBar puts it back at the end of the pass.
    ClearBar();
    for (const std::string& line : lines) std::fprintf(err_, "%s\n", line.c_str());
  }

  // Ended jobs count as whole, failed ones included, and running ones by their share. With 4 jobs,
  // one ended and two at 0.5 and 0.25, it is 1.75 / 4 = 0.4375, drawn as 437 of 1000.
  double Share() const {
    double done = double(codes_.size());
    for (const Running& r : running_) done += r.process->share();
    return jobs_.empty() ? 1.0 : done / double(jobs_.size());
  }

  void DrawBar() {
    if (!bar_) return;
    std::fprintf(err_, "%s  %zu/%zu", ProgressBarLine(size_t(Share() * 1000), 1000, kProgressWidth).c_str(),
                 codes_.size(), jobs_.size());
    std::fflush(err_);
  }

  void ClearBar() {
    if (bar_) std::fputs("\r\x1b[K", err_);
  }

  void Summarise() {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds_);
    std::string line = "tovrin-say: " + std::to_string(finished_) + " of " + std::to_string(jobs_.size()) +
                       " rendered into " + *options_.outputDir + " in " + time;
    if (interrupted_) line += "; interrupted, the unfinished ones removed";
    if (!failures_.empty()) line += "; failed:";
    for (size_t i = 0; i < failures_.size(); ++i) line += (i ? ", " : " ") + failures_[i];
    std::fprintf(err_, "%s\n", line.c_str());
  }

  const SayOptions& options_;
  std::vector<BatchJob> jobs_;
  const std::string voiceName_;
  std::FILE* err_;
  const bool bar_;
  const unsigned limit_;
  std::string staging_;
  size_t next_ = 0;
  std::vector<Running> running_;
  std::vector<int> codes_;  // of the jobs done, in the order they ended
  std::vector<std::string> failures_;
  // Counts only jobs whose files all reached the output folder, unlike codes_, which holds
  // failures too.
  size_t finished_ = 0;
  // The signal's number; 0 means not interrupted.
  int interrupted_ = 0;
  double seconds_ = 0;
};

// The voice every render speaks with, resolved once: -v may name it by a
// word or a language, and a bad name stops the batch before it starts, as
// do pronunciation rules that cannot be read.
int ResolveVoice(const SayOptions& options, std::FILE* err, std::string* voiceName) {
  // Local to this function, so the session is gone before the first render starts.
  SaySession session(stdout, err);
  if (!session.Start()) return kExitFailure;
  const int result = ApplyVoiceOptions(session.speech, options, err);
  *voiceName = CurrentVoiceName(session.speech);
  if (result != kExitOk) return result;
  // Bad rules would fail every render alike: said once, before any starts.
  const SayLexicon lexicon = LoadSayLexicon(options);
  if (lexicon.error.empty()) return kExitOk;
  std::fprintf(err, "tovrin-say: %s\n", lexicon.error.c_str());
  return lexicon.exitCode;
}

// A library that is empty or can't be read sets the result but doesn't drop the files given beside
// it; those are still rendered.
std::vector<BatchJob> Jobs(const SayOptions& options, std::FILE* err, int* result) {
  std::vector<BatchInput> inputs = InputsOf(options.inputFiles);
  if (options.library) {
    std::string why;
    std::vector<BatchInput> articles = LibraryInputs(&why);
    if (why.empty() && articles.empty()) why = "the library holds no articles";
    if (!why.empty()) {
      std::fprintf(err, "tovrin-say: %s\n", why.c_str());
      *result = kExitUnreadableInput;
    }
    inputs.insert(inputs.end(), std::make_move_iterator(articles.begin()), std::make_move_iterator(articles.end()));
  }
  return NameJobs(std::move(inputs));
}

// A hidden folder of the batch's own inside the output folder, so moving a
// finished file into place is a rename.
std::string MakeStaging(const std::string& outputDir, std::FILE* err) {
  std::error_code ec;
  fs::create_directories(outputDir, ec);
  std::string pattern = outputDir + "/.tovrin-say-XXXXXX";
  // mkdtemp writes the real name over the X's in place. It is skipped when the folder couldn't be
  // created, and the message then takes its reason from ec instead of errno.
  if (!ec && mkdtemp(pattern.data())) return pattern;
  std::fprintf(err, "tovrin-say: cannot write into %s: %s\n", outputDir.c_str(),
               ec ? ec.message().c_str() : std::strerror(errno));
  return {};
}

}  // namespace

int RunBatch(const SayOptions& options, std::FILE* err) {
  int result = kExitOk;
  std::vector<BatchJob> jobs = Jobs(options, err, &result);
  if (jobs.empty()) return result == kExitOk ? kExitUnreadableInput : result;
  std::string voiceName;
  // Comes before the staging folder, so a wrong voice name creates nothing on disk.
  if (const int voice = ResolveVoice(options, err, &voiceName); voice != kExitOk) return voice;
  const std::string staging = MakeStaging(*options.outputDir, err);
  if (staging.empty()) return kExitUnwritableOutput;
  if (!CatchSignals()) {
    std::fprintf(err, "tovrin-say: %s\n", std::strerror(errno));
    return kExitFailure;
  }
  const int batch = BatchRun(options, std::move(jobs), voiceName, err).Run(staging);
  std::error_code ignored;
  // Takes away whatever unfinished renders left behind; a failure here doesn't change the exit
  // status.
  fs::remove_all(staging, ignored);
  // The renders' own failure goes first; a library problem shows in the status only when they all
  // succeeded.
  return batch != kExitOk ? batch : result;
}

}  // namespace tovrin::cli
