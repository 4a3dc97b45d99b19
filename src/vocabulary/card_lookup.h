#pragma once
// CCardLookup: word cards looked up on a thread of their own, so a double-
// click never waits for the dictionaries (opened at the first lookup), for
// WordNet or for the IPA (which may start the espeak-ng program while a
// voice speaks). One lookup runs at a time; a newer request makes an older
// answer stale, and only the newest is delivered, on the owner's thread.

#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/word_card.h"
#include "dictionary/word_lookup.h"

namespace tovrin {

class CCardLookup : public QObject {
  Q_OBJECT
 public:
  explicit CCardLookup(dictionary::LookupOptions options = {}, QObject* parent = nullptr);
  // Waits for a lookup under way.
  ~CCardLookup() override;

  // Looks the picked text up; found() follows unless another request comes
  // first. Returns the request's number.
  uint64_t Request(const std::string& text);

  // The card of a text with its IPA, looked up on the caller's thread
  // through a lookup of the caller's own: for the export.
  static dictionary::WordCard LookUpNow(dictionary::CWordLookup& lookup, const std::string& text);

 signals:
  void found(quint64 request, const tovrin::dictionary::WordCard& card);

 private:
  QThread thread_;
  QObject* worker_;                                  // lives on thread_
  std::unique_ptr<dictionary::CWordLookup> lookup_;  // used on thread_ only
  std::atomic<uint64_t> latest_ = 0;                 // the newest request; read by the worker too
};

}  // namespace tovrin
