// CCardLookup: a worker object on a thread of its own, reached by queued calls.
#include "vocabulary/card_lookup.h"

#include <QMetaObject>

#include "core/text_codec.h"
#include "tovrin/speech_phonetics.h"

namespace tovrin {

CCardLookup::CCardLookup(dictionary::LookupOptions options, QObject* parent)
    : QObject(parent), worker_(new QObject), lookup_(std::make_unique<dictionary::CWordLookup>(std::move(options))) {
  qRegisterMetaType<dictionary::WordCard>("tovrin::dictionary::WordCard");
  thread_.setObjectName(QStringLiteral("word card lookup"));
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

CCardLookup::~CCardLookup() {
  thread_.quit();
  thread_.wait();
}

// The destructor stops the worker first, so `this` outlives every job; an
// answer still posted to it when it goes is dropped with it.
uint64_t CCardLookup::Request(const std::string& text) {
  const uint64_t request = ++latest_;
  QMetaObject::invokeMethod(worker_, [this, request, text] {
    // Requests that a newer one has overtaken are not looked up at all.
    if (request != latest_) return;
    dictionary::WordCard card = LookUpNow(*lookup_, text);
    QMetaObject::invokeMethod(this, [this, request, card = std::move(card)] {
      if (request == latest_) emit found(request, card);
    });
  });
  return request;
}

dictionary::WordCard CCardLookup::LookUpNow(dictionary::CWordLookup& lookup, const std::string& text) {
  dictionary::WordCard card = lookup.Lookup(text);
  if (card.word.empty()) return card;
  std::u16string ipa;
  if (speech::Succeeded(speech::GetUsEnglishIpa(Utf8ToUtf16(card.word), &ipa))) card.ipa = Utf16ToUtf8(ipa);
  return card;
}

}  // namespace tovrin
