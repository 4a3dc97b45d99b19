// LexiconSpeech: the dictionary's spoken text to the voice, its events back.
#include "speech/lexicon_speech.h"

#include <algorithm>

namespace tovrin {

using namespace speech;

namespace {

// The voice decides markup by the text's start; so do we.
bool LooksLikeMarkup(std::u16string_view text, uint32_t flags) {
  // The caller's word outranks the look of the text: with this flag even a text opening with
  // "<speak" counts as plain and goes through the rules.
  if (flags & SPF_IS_NOT_XML) return false;
  const size_t first = text.find_first_not_of(u" \t\r\n");
  // A blank or empty text gives npos, which substr would throw on, so it is tested first.
  return first != std::u16string_view::npos && text.substr(first).starts_with(u"<speak");
}

}  // namespace

// A voice without a token, or whose vendor can't be read or isn't Flite, counts as eSpeak.
EngineKind VoiceEngineKind(const SpVoice& voice) {
  SpObjectToken token;
  std::u16string vendor;
  if (Succeeded(voice.GetVoice(&token)) && Succeeded(token.GetStringValue(u"Vendor", &vendor)) &&
      vendor == u"Flite")
    return EngineKind::Flite;
  return EngineKind::Espeak;
}

bool LexiconSpeech::Replace(const SpVoice& voice, const Lexicon* lexicon, std::u16string_view text, uint32_t flags) {
  spoken_ = LexiconText();
  replaced_ = false;
  // An empty range contains no position, so the first word event of the new text can't be taken
  // for a repeat.
  lastWord_ = {-1, -1};
  stream_ = 0;
  if (lexicon && !lexicon->rules().empty() && !LooksLikeMarkup(text, flags)) {
    spoken_ = lexicon->Apply(text, VoiceEngineKind(voice));
    replaced_ = !spoken_.replacements.empty();
  }
  if (!replaced_) spoken_ = LexiconText();
  return replaced_;
}

HRESULT LexiconSpeech::Speak(SpVoice& voice, const Lexicon* lexicon, std::u16string_view text, uint32_t flags,
                             uint32_t* streamNumber) {
  HRESULT hr = S_OK;
  if (!Replace(voice, lexicon, text, flags))
    hr = voice.Speak(text, flags, &stream_);
  else
    hr = voice.Speak(spoken_.spoken, spoken_.phonemes ? flags | SPF_PHONEMES : flags, &stream_);
  if (streamNumber) *streamNumber = stream_;
  return hr;
}

HRESULT LexiconSpeech::Speak(SpVoice& voice, const Lexicon* lexicon, std::shared_ptr<const std::u16string> text,
                             uint32_t flags, uint32_t* streamNumber) {
  HRESULT hr = S_OK;
  // A null text is refused before Replace, so the mapping of the text spoken earlier stays in
  // force.
  if (!text)
    hr = E_INVALIDARG;
  else if (!Replace(voice, lexicon, *text, flags))
    hr = voice.Speak(std::move(text), flags, &stream_);
  else
    hr = voice.Speak(spoken_.spoken, spoken_.phonemes ? flags | SPF_PHONEMES : flags, &stream_);
  if (streamNumber) *streamNumber = stream_;
  return hr;
}

TextRange LexiconSpeech::MapRange(int start, int end) const {
  if (!replaced_) return {start, end};
  return MapSpokenRange(spoken_, start, end);
}

bool LexiconSpeech::MapEvent(SPEVENT& event) {
  if (!replaced_ || event.ulStreamNum != stream_) return true;
  if (event.eEventId != SPEI_WORD_BOUNDARY && event.eEventId != SPEI_SENTENCE_BOUNDARY) return true;
  const int start = int(event.lParam);
  const TextRange range = MapRange(start, start + int(event.wParam));
  event.lParam = range.start;
  event.wParam = uint64_t(range.end - range.start);
  // Sentence events leave lastWord_ alone; otherwise a sentence's range would swallow the words
  // inside it.
  if (event.eEventId != SPEI_WORD_BOUNDARY) return true;
  // If "GPL" at [4, 7) is read as three words, each maps to [4, 7): the first passes against {-1,
  // -1}, the next two find 4 within [4, 7) and are dropped.
  const bool sameWord = range.start >= lastWord_.start && range.start < lastWord_.end;
  if (sameWord) return false;
  lastWord_ = range;
  return true;
}

}  // namespace tovrin
