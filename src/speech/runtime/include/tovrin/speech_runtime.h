#pragma once
// The speech runtime: a voice object with the operations the program uses,
// voice and audio-output tokens, WAV file streams and the result codes.
// It speaks with Flite (when built in) and eSpeak NG, plays through PulseAudio
// at 44,100 Hz 16-bit stereo and writes audio files (WAV, MP3, OGG, FLAC,
// Opus) with libsndfile. No widget code.
//
// Results are HRESULT-style codes and are tested by sign only.
// Text handed to the runtime, and every position it reports, is UTF-16.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::speech {

namespace detail {
struct VoiceClockView;  // the runtime's own view of a voice's playback, for tests
}

// ---- Result codes ---------------------------------------------------------
using HRESULT = int32_t;
constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT SPERR_UNINITIALIZED = static_cast<HRESULT>(0x80045001);
constexpr HRESULT SPERR_UNSUPPORTED_FORMAT = static_cast<HRESULT>(0x80045003);
constexpr HRESULT SPERR_INVALID_FLAGS = static_cast<HRESULT>(0x80045004);
constexpr HRESULT SPERR_NO_AUDIO_OUTPUT = static_cast<HRESULT>(0x80045009);  // no sound server answers
constexpr HRESULT SPERR_ENGINE_FAILED = static_cast<HRESULT>(0x8004500B);    // eSpeak NG or Flite refused
constexpr HRESULT SPERR_FILE_CREATE_FAILED = static_cast<HRESULT>(0x8004500C);
constexpr HRESULT SPERR_PATH_TOO_LONG = static_cast<HRESULT>(0x8004500D);
constexpr HRESULT SPERR_FILE_WRITE_FAILED = static_cast<HRESULT>(0x8004500E);  // disk full, size limit
constexpr HRESULT SPERR_NOT_FOUND = static_cast<HRESULT>(0x8004503A);

// A readable English text for a result code. The detail of a failure (e.g.
// PulseAudio's own reason) belongs to the object that failed: ask the voice
// (SpVoice::ResultMessage) or the file stream (ISpStream::ResultMessage).
// This one adds the detail of the latest failure that belongs to no object,
// such as a voice that could not be created.
std::string ResultMessage(HRESULT hr);

// ---- Speak flags ----------------------------------------------------------
enum SPEAKFLAGS : uint32_t {
  SPF_DEFAULT = 0,
  SPF_ASYNC = 1,
  SPF_PURGEBEFORESPEAK = 2,
  SPF_IS_XML = 8,
  SPF_IS_NOT_XML = 0x10,
  // eSpeak NG reads text in [[ ]] as its phoneme mnemonics (the
  // pronunciation dictionary's phoneme readings); Flite reads the text as
  // it stands.
  SPF_PHONEMES = 0x1000,
};

constexpr uint32_t INFINITE = 0xFFFFFFFF;

// ---- Events ---------------------------------------------------------------
enum SPEVENTENUM : uint16_t {
  SPEI_UNDEFINED = 0,
  SPEI_START_INPUT_STREAM = 1,
  SPEI_END_INPUT_STREAM = 2,
  SPEI_WORD_BOUNDARY = 5,
  SPEI_SENTENCE_BOUNDARY = 7,
  SPEI_RESERVED1 = 30,
  SPEI_RESERVED2 = 33,
};

constexpr uint64_t SPFEI(int id) { return uint64_t{1} << id; }
// Every interest mask must carry both check bits, or SetInterest refuses it.
constexpr uint64_t SPFEI_FLAGCHECK = SPFEI(SPEI_RESERVED1) | SPFEI(SPEI_RESERVED2);
constexpr uint64_t SPFEI_ALL_TTS_EVENTS = 0x000000000000FFFEull | SPFEI_FLAGCHECK;
constexpr uint64_t SPFEI_ALL_EVENTS = 0xEFFFFFFFFFFFFFFFull;

enum SPEVENTLPARAMTYPE : uint16_t {
  SPET_LPARAM_IS_UNDEFINED = 0,
};

// One queued event. For SPEI_WORD_BOUNDARY and SPEI_SENTENCE_BOUNDARY,
// lParam is the position and wParam the length, in UTF-16 units of the text
// of that Speak call. ullAudioStreamOffset is the byte offset in the output
// stream's format (176,400 bytes a second at 44,100 Hz 16-bit stereo) at
// which the event's audio begins. Our events carry nothing to release.
struct SPEVENT {
  uint16_t eEventId = SPEI_UNDEFINED;
  uint16_t elParamType = SPET_LPARAM_IS_UNDEFINED;
  uint32_t ulStreamNum = 0;
  uint64_t ullAudioStreamOffset = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

// Releases what an event carries and zeroes it.
void SpClearEvent(SPEVENT* event);

enum SPRUNSTATE : uint32_t { SPRS_DONE = 1, SPRS_IS_SPEAKING = 2 };

struct SPVOICESTATUS {
  uint32_t ulCurrentStream = 0;
  uint32_t ulLastStreamQueued = 0;
  // The result of the stream whose SPEI_END_INPUT_STREAM was queued last:
  // SPERR_NO_AUDIO_OUTPUT when the sound server died or stopped answering.
  HRESULT hrLastResult = S_OK;
  uint32_t dwRunningState = SPRS_DONE;
  uint32_t ulInputWordPos = 0;  // the word last reported, UTF-16 units
  uint32_t ulInputWordLen = 0;
  uint32_t ulInputSentPos = 0;
  uint32_t ulInputSentLen = 0;
};

// ---- Formats and streams --------------------------------------------------
enum SpFormatId { SPDFID_Text, SPDFID_WaveFormatEx };

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
  uint16_t wFormatTag = WAVE_FORMAT_PCM;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
};

// 44,100 Hz, 16-bit, 2 channels PCM: the format of every output here.
WAVEFORMATEX CdQualityStereoFormat();
// Milliseconds of audio before a byte offset of a stream in that format
// (an event's ullAudioStreamOffset), counted in whole frames.
uint64_t StreamOffsetMs(uint64_t byteOffset);
// The byte offset of the whole frame at which `ms` milliseconds of audio end.
uint64_t StreamOffsetOfMs(uint64_t ms);

class ISpStreamFormat {
 public:
  virtual ~ISpStreamFormat() = default;
  virtual HRESULT GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const = 0;
};

// The sound output (the PulseAudio default sink).
class ISpAudio : public ISpStreamFormat {
 public:
  // Accepts 44,100 Hz 16-bit stereo PCM; other formats: SPERR_UNSUPPORTED_FORMAT.
  virtual HRESULT SetFormat(SpFormatId formatId, const WAVEFORMATEX& format) = 0;
};

enum SPFILEMODE { SPFM_OPEN_READONLY = 0, SPFM_CREATE_ALWAYS = 3 };

// The kinds of audio file a file stream writes. The stream always takes
// 44,100 Hz 16-bit stereo; WAV and FLAC keep exactly that (a WAV file whose
// data outgrows the 4 GiB of a plain WAV becomes RF64), MP3 and OGG Vorbis are encoded at
// 44,100 Hz, Opus at 48,000 Hz, all three with one channel, as the voice is mono.
enum class AudioFileType { Wav, Mp3, Ogg, Flac, Opus };

// The type a path's extension names (.wav .mp3 .ogg .flac .opus, any case);
// nothing for any other ending.
std::optional<AudioFileType> AudioFileTypeForPath(std::string_view path);
// "wav", "mp3", "ogg", "flac", "opus".
const char* AudioFileExtension(AudioFileType type);

// What an audio file says about itself, in the tags players show. UTF-8;
// empty texts are left out. WAV gets RIFF INFO, MP3 ID3v2.3, OGG Vorbis,
// Opus and FLAC Vorbis comments; the program's name gains libsndfile's in
// OGG, Opus and FLAC.
struct AudioFileTags {
  std::string title;
  std::string artist;    // the voice
  std::string software;  // the program and its version
};

// An audio file stream. Audio rendered into it is written as fast as the
// engine can, with no real-time pacing.
//
// Writing goes to a new temporary file beside the path; Close renames it over
// the path only when every write succeeded, so the path holds either its old
// content or the complete new file, never a part of one.
class ISpStream : public ISpStreamFormat {
 public:
  // path is UTF-8. SPFM_CREATE_ALWAYS writes a new file (formatId and format
  // as the stream's); fails with SPERR_FILE_CREATE_FAILED (detail in the
  // stream's ResultMessage) when the file cannot be created. SPFM_OPEN_READONLY opens
  // an existing audio file of any type libsndfile reads, for SpeakStream
  // (format may be null); SPERR_NOT_FOUND when it cannot be read.
  virtual HRESULT BindToFile(const std::string& path, SPFILEMODE mode, SpFormatId formatId,
                             const WAVEFORMATEX* format, uint64_t eventInterest) = 0;
  // Finishes the file and puts it in place. Fails (SPERR_FILE_WRITE_FAILED,
  // the reason in the stream's ResultMessage) when any write failed, e.g. on a full disk:
  // the temporary file is then removed and the path left as it was. Also
  // done when the last reference goes.
  virtual HRESULT Close() = 0;
  // Drops what was written: the temporary file is removed, the path left as it was.
  virtual HRESULT Discard() = 0;
  // The file's tags, written with its audio (and so checked as it is): call
  // after BindToFile, before any audio is written; E_FAIL later, or for a
  // stream not bound for writing.
  virtual HRESULT SetTags(const AudioFileTags& tags) = 0;
  // MP3 only (S_FALSE for the other types): unsynchronised lyrics (ID3
  // USLT), known once the audio is rendered, written with the tags by Close.
  virtual HRESULT SetLyrics(const std::string& lyrics) = 0;
  // Appends audio of the caller's own (e.g. silence) after what the voice
  // has written: whole frames of 44,100 Hz 16-bit stereo PCM, `bytes` a
  // multiple of 4. Call it only while the voice speaks nothing into the
  // stream. E_INVALIDARG for a partial frame; SPERR_FILE_WRITE_FAILED when
  // the stream is not bound or a write failed.
  virtual HRESULT Write(const void* data, uint32_t bytes, uint32_t* written) = 0;
  // As the free ResultMessage, with the detail of this stream's latest
  // failure with that code (binding, writing, closing).
  virtual std::string ResultMessage(HRESULT hr) const = 0;
};

HRESULT CreateFileStream(std::shared_ptr<ISpStream>* stream, AudioFileType type = AudioFileType::Wav);

// ---- Tokens ---------------------------------------------------------------
// Category ids, as the program names them.
inline constexpr std::u16string_view SPCAT_VOICES =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
inline constexpr std::u16string_view SPCAT_AUDIOOUT =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput";

// A voice (Flite's built-in voices and every installed eSpeak NG voice) or an
// audio output.
// Values: the default value (name "") is the unique, readable display name;
// "Language" (e.g. "en-us"), "Gender" and "Vendor" (the engine: "Flite",
// "eSpeak NG") for voices; others SPERR_NOT_FOUND.
class SpObjectToken {
 public:
  SpObjectToken() = default;
  // Looks a token up by id; SPERR_NOT_FOUND when there is none.
  HRESULT SetId(std::u16string_view categoryId, std::u16string_view tokenId, bool createIfNotExist);
  HRESULT GetId(std::u16string* id) const;
  HRESULT GetStringValue(std::u16string_view valueName, std::u16string* value) const;
  // For an audio-output token: the sound output object.
  HRESULT CreateInstance(std::shared_ptr<ISpAudio>* audio) const;

  struct Data;  // the runtime's own description of the token
  explicit SpObjectToken(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  const std::shared_ptr<const Data>& data() const { return data_; }

 private:
  std::shared_ptr<const Data> data_;
};

class IEnumSpObjectTokens {
 public:
  explicit IEnumSpObjectTokens(std::vector<SpObjectToken> tokens) : tokens_(std::move(tokens)) {}
  HRESULT GetCount(uint32_t* count) const;
  // Fetches up to count tokens; S_OK when all were fetched, S_FALSE when fewer.
  HRESULT Next(uint32_t count, SpObjectToken* tokens, uint32_t* fetched);
  HRESULT Reset();

 private:
  std::vector<SpObjectToken> tokens_;
  size_t next_ = 0;
};

class SpObjectTokenCategory {
 public:
  HRESULT SetId(std::u16string_view categoryId, bool createIfNotExist);
  // Voices in a stable order; the audio-output category holds the default
  // PulseAudio sink when a sound server answers, else nothing.
  HRESULT EnumTokens(const char16_t* required, const char16_t* optional,
                     std::unique_ptr<IEnumSpObjectTokens>* tokens) const;
  // Voices: eSpeak NG English (America). Audio output: SPERR_NOT_FOUND without a server.
  HRESULT GetDefaultTokenId(std::u16string* id) const;

 private:
  std::u16string id_;
};

// ---- The voice ------------------------------------------------------------
// Safe to call from the UI thread while audio plays; synthesis and playback
// run on the runtime's own threads. Speak (asynchronous), Pause, Resume and a
// purge never wait for the sound server: what it has to be told is handed
// to the runtime's worker.
class SpVoice {
 public:
  // Fails (E_FAIL, detail in the free ResultMessage: there is no voice to
  // keep it) when eSpeak NG cannot start.
  static HRESULT Create(std::unique_ptr<SpVoice>* voice);
  ~SpVoice();
  SpVoice(const SpVoice&) = delete;
  SpVoice& operator=(const SpVoice&) = delete;

  // Both masks must carry SPFEI_FLAGCHECK. Only events in queuedInterest are queued.
  HRESULT SetInterest(uint64_t eventInterest, uint64_t queuedInterest);
  // Called on a runtime thread whenever events wait in the queue, with none
  // of the voice's locks held: it may call the voice, a purge included. It
  // should return quickly (post to the UI thread); two runtime threads may
  // call it at once. An empty function stops notifying; replacing the
  // function returns once no other thread still runs the old one.
  HRESULT SetNotifyCallback(std::function<void()> notify);
  // S_OK when count events were fetched, S_FALSE when fewer (the queue ran dry).
  HRESULT GetEvents(uint32_t count, SPEVENT* events, uint32_t* fetched);

  // SPF_ASYNC returns at once; otherwise returns when the text has been spoken.
  // SPF_PURGEBEFORESPEAK stops what is speaking and drops what is queued and
  // its pending events; with empty text it only stops. Text is markup (SSML)
  // only when it begins, after white space, with "<speak" and SPF_IS_NOT_XML
  // is not given. Fails with SPERR_NO_AUDIO_OUTPUT when it would play to the
  // sound output and no server runs. A server that does not answer, dies or
  // stops answering for 3 s while playing ends the stream instead: its
  // SPEI_END_INPUT_STREAM is queued at once, with that result in hrLastResult.
  HRESULT Speak(std::u16string_view text, uint32_t flags, uint32_t* streamNumber);
  // The same for a text the caller shares with the voice instead of handing
  // it a copy: the voice keeps it, unchanged, until the stream has ended.
  HRESULT Speak(std::shared_ptr<const std::u16string> text, uint32_t flags, uint32_t* streamNumber);
  // Plays an audio file opened with SPFM_OPEN_READONLY through the voice's
  // output, as one more queued stream with its start and end events and the
  // voice's volume: a recorded word instead of a synthesised one. Flags and
  // failures as for Speak; E_INVALIDARG for a stream not opened for reading.
  HRESULT SpeakStream(std::shared_ptr<ISpStream> stream, uint32_t flags, uint32_t* streamNumber);
  // Silence within 50 ms. Pauses are not counted: one Resume undoes them all.
  HRESULT Pause();
  HRESULT Resume();  // goes on from the paused sample; also for text queued meanwhile
  HRESULT SetRate(long rate);  // -10 ... 10; other values E_INVALIDARG, nothing changes
  HRESULT GetRate(long* rate) const;
  HRESULT SetVolume(uint16_t volume);  // 0 ... 100; other values E_INVALIDARG
  HRESULT GetVolume(uint16_t* volume) const;
  // Where the whole sentences of a text begin (UTF-16 positions, ascending),
  // by the caller's rules. With it the voice cuts plain text into pieces for
  // the engine only between whole sentences, so a full stop inside one
  // ("Dr.", "U.S.") never ends a piece with a sentence's fall and pause.
  // Called on a runtime thread at each Speak of plain text, so it must be
  // safe there. Empty (the default): every full stop before a blank may end
  // a piece. Applies to later Speak calls.
  using SentenceStartFinder = std::function<std::vector<uint32_t>(std::u16string_view text)>;
  HRESULT SetSentenceStarts(SentenceStartFinder finder);
  HRESULT GetSentenceStarts(SentenceStartFinder* finder) const;
  // null: the default voice. Applies from the next piece of text handed to
  // an engine on (Flite: the next sentence), also within the Speak call now
  // speaking.
  HRESULT SetVoice(const SpObjectToken* token);
  HRESULT GetVoice(SpObjectToken* token) const;
  // null: the default audio output. A file stream takes the audio from then on.
  HRESULT SetOutput(std::shared_ptr<ISpStreamFormat> output, bool allowFormatChanges);
  HRESULT GetOutputStream(std::shared_ptr<ISpStreamFormat>* output) const;
  // S_OK when all speech is done, S_FALSE on time-out.
  HRESULT WaitUntilDone(uint32_t timeoutMs);
  HRESULT GetStatus(SPVOICESTATUS* status, std::u16string* bookmark) const;
  // As the free ResultMessage, with the detail of this voice's latest
  // failure with that code (a Speak refused, a stream that ended early
  // with hrLastResult): never another voice's.
  std::string ResultMessage(HRESULT hr) const;

  struct Impl;

 private:
  friend struct detail::VoiceClockView;
  explicit SpVoice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::speech
