// IcuSentenceBreaks: one iterator of each kind is made per process and cloned
// per call, since making one (rules and filter) costs far more than a clone.
#include "text/icu_sentence_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace tovrin {
namespace {

std::unique_ptr<icu::BreakIterator> MakeIterator(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createSentenceInstance(icu::Locale(locale), status));
  return U_SUCCESS(status) ? std::move(it) : nullptr;
}

std::unique_ptr<icu::BreakIterator> NewIterator(IcuSentenceRules rules) {
  static std::mutex mutex;  // a clone must not meet another clone of the same prototype
  static const std::unique_ptr<icu::BreakIterator> plain = MakeIterator("en");
  static const std::unique_ptr<icu::BreakIterator> filtered = MakeIterator("en@ss=standard");
  const auto& prototype = rules == IcuSentenceRules::Plain ? plain : filtered;
  std::lock_guard lock(mutex);
  return prototype ? std::unique_ptr<icu::BreakIterator>(prototype->clone()) : nullptr;
}

std::vector<int> LineEnds(std::u16string_view text) {
  std::vector<int> breaks;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const char16_t c = text[i];
    if ((c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029') &&
        !(c == u'\r' && text[i + 1] == u'\n'))
      breaks.push_back(int(i + 1));
  }
  return breaks;
}

}  // namespace

std::vector<int> IcuSentenceBreaks(std::u16string_view text, IcuSentenceRules rules) {
  if (text.empty()) return {};
  std::unique_ptr<icu::BreakIterator> it = NewIterator(rules);
  if (!it) return LineEnds(text);
  // An alias of the caller's units: nothing is copied.
  const icu::UnicodeString units(false, text.data(), int32_t(text.size()));
  it->setText(units);
  std::vector<int> breaks;
  for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
    if (b > 0 && b < int32_t(text.size())) breaks.push_back(int(b));
  }
  return breaks;
}

}  // namespace tovrin
