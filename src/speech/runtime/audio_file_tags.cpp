// Audio file tags: libsndfile's string fields, and an MP3's ID3v2 tag
// rendered by TagLib.
#include "speech/runtime/audio_file_tags.h"

#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "speech/runtime/wav_header.h"

namespace tovrin::speech::detail {
namespace {

using TagLib::String;

// Turns title, artist, software and lyrics into the form each file type needs. WAV gets a chunk as
// bytes and libsndfile gets strings on its open file, while an MP3 gets a rendered tag written
// ahead of its copied audio. Empty texts are left out of the ID3v2 tag and the libsndfile fields.
String Utf8(const std::string& text) { return String(text, String::UTF8); }

void AddText(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text) {
  if (text.empty()) return;
  auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, String::UTF8);
  frame->setText(Utf8(text));
  // The tag takes ownership of the frame and deletes it, so it is not freed here.
  tag.addFrame(frame);
}

// ID3v2.3 rather than 2.4: more players read it (TagLib writes its texts
// as UTF-16 then).
TagLib::ByteVector Id3v2(const AudioFileTags& tags, const std::string& lyrics) {
  TagLib::ID3v2::Tag tag;
  AddText(tag, "TIT2", tags.title);
  AddText(tag, "TPE1", tags.artist);
  AddText(tag, "TSSE", tags.software);
  if (!lyrics.empty()) {
    auto* frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
    frame->setLanguage("eng");
    frame->setText(Utf8(lyrics));
    tag.addFrame(frame);
  }
  return tag.render(TagLib::ID3v2::v3);
}

// On false, errno holds the reason. A write of 0 bytes sets none, so one is set here;
// WriteTaggedMp3 would otherwise report a stale error.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool CopyAll(int in, int out) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the input and success; a negative count leaves read's errno for the
    // caller.
    if (n <= 0) return n == 0;
    if (!WriteAll(out, buffer, size_t(n))) return false;
  }
}

}  // namespace

std::vector<uint8_t> WavInfoChunk(const AudioFileTags& tags) {
  return InfoList({{"INAM", tags.title}, {"IART", tags.artist}, {"ISFT", tags.software}});
}

// Stops at the first field refused; those before it stay set.
std::string SetSndfileTags(SNDFILE* file, const AudioFileTags& tags) {
  const std::pair<int, const std::string*> fields[] = {
      {SF_STR_TITLE, &tags.title}, {SF_STR_ARTIST, &tags.artist}, {SF_STR_SOFTWARE, &tags.software}};
  for (const auto& [field, text] : fields)
    if (!text->empty() && sf_set_string(file, field, text->c_str()) != 0) return sf_strerror(file);
  return {};
}

std::string WriteTaggedMp3(int in, int out, const AudioFileTags& tags, const std::string& lyrics) {
  const TagLib::ByteVector tag = Id3v2(tags, lyrics);
  // The tag must be out before the copy starts, since players look for ID3v2 at the front. A
  // failure leaves out partly written, for the caller to remove.
  if (WriteAll(out, tag.data(), tag.size()) && CopyAll(in, out)) return {};
  return std::strerror(errno);
}

}  // namespace tovrin::speech::detail
