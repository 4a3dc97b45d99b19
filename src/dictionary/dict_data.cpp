/*
 * Serves byte ranges from one of three sources settled in Open: a dictzip reader, a copy inflated
 * whole, or the mapped file itself. zip_ and wholeInflated_ record the choice, and size and Read
 * test them in the same order, so Open has to come first.
 */
#include "dictionary/dict_data.h"

#include "dictionary/gzip_file.h"

namespace tovrin::dictionary {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

DictionaryFault CDictData::Open(const std::string& path) {
  if (!file_.Open(path)) return DictionaryFault::UnreadableFile;
  if (!EndsWith(path, ".dz")) return DictionaryFault::None;
  if (CDictZipReader::IsPlainGzip(file_.bytes())) {
    const DictionaryFault fault = InflateGzipFile(file_.bytes(), kWholeInflateCap, inflated_);
    wholeInflated_ = fault == DictionaryFault::None;
    return fault;
  }
  zip_ = std::make_unique<CDictZipReader>();
  return zip_->Open(file_.bytes());
}

uint64_t CDictData::size() const {
  if (zip_) return zip_->size();
  return wholeInflated_ ? inflated_.size() : file_.size();
}

bool CDictData::Read(uint64_t offset, uint64_t length, std::string& out) {
  if (zip_) return zip_->Read(offset, length, out);
  const std::string_view bytes = wholeInflated_ ? std::string_view(inflated_) : file_.bytes();
  // Subtracting avoids the overflow that offset + length could have: of 100 bytes, offset 90
  // leaves 10, so a length of 20 is refused.
  if (offset > bytes.size() || length > bytes.size() - offset) return false;
  out.assign(bytes.substr(size_t(offset), size_t(length)));
  return true;
}

}  // namespace tovrin::dictionary
