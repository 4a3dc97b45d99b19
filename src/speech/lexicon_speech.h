#pragma once
// The one way a text reaches a voice through the pronunciation dictionary
// (发音词典): each matched word is replaced by its reading, the voice is told
// to read eSpeak phonemes when a reading is written so (a Flite voice passes
// those rules over), and the voice's word and sentence events of that text
// are moved back onto the text itself. Whatever shows, times or prints the
// words therefore sees them as written: a replaced word is coloured, timed
// and subtitled as itself. The window's reading, "朗读单词", every audio
// file render and tovrin-say speak through this.
//
// SSML is given to the voice as it stands: a reading must not land inside
// its tags. No widget code.

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/lexicon.h"
#include "text/spoken_text.h"
#include "tovrin/speech_runtime.h"

namespace tovrin {

// The engine of the voice's present voice (its token's "Vendor").
EngineKind VoiceEngineKind(const speech::SpVoice& voice);

// One text given to a voice, and the way back from its positions.
class LexiconSpeech {
 public:
  // As SpVoice::Speak (flags, stream number, result), with the readings of
  // `lexicon` in the place of its words; null or empty: the text as it stands.
  speech::HRESULT Speak(speech::SpVoice& voice, const Lexicon* lexicon, std::u16string_view text,
                        uint32_t flags, uint32_t* streamNumber);
  // The same for a text the voice may share: with nothing replaced, the
  // voice takes this one copy instead of making its own.
  speech::HRESULT Speak(speech::SpVoice& voice, const Lexicon* lexicon,
                        std::shared_ptr<const std::u16string> text, uint32_t flags, uint32_t* streamNumber);

  // A word or sentence event of the stream spoken last, its position and
  // length made those of the text. False for a word event that falls in the
  // word of the one before, as the second word of a reading "gee pee ell"
  // does: drop it, the word has been announced. Other events are left alone.
  bool MapEvent(speech::SPEVENT& event);
  // [start, end) of the spoken text as a range of the text.
  TextRange MapRange(int start, int end) const;

 private:
  // Applies the rules to a new text; true when some word was replaced, and
  // the spoken text is then spoken_.spoken.
  bool Replace(const speech::SpVoice& voice, const Lexicon* lexicon, std::u16string_view text, uint32_t flags);

  LexiconText spoken_;
  bool replaced_ = false;  // some word is replaced: the spoken text differs from the text
  uint32_t stream_ = 0;
  TextRange lastWord_{-1, -1};
};

}  // namespace tovrin
