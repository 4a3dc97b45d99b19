// Audio file tags through TagLib, one writer per kind of tag: ID3v2 for MP3
// (and in WAV beside RIFF INFO), Vorbis comments for OGG Vorbis, Opus and
// FLAC. libsndfile's own string fields were not enough: its MP3 writer
// keeps no program name and has no lyrics frame.
#include "speech/runtime/audio_file_tags.h"

#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace tovrin::speech::detail {
namespace {

using TagLib::String;

String Utf8(const std::string& text) { return String(text, String::UTF8); }

void SetFrame(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text) {
  tag.removeFrames(id);
  if (text.empty()) return;
  auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, String::UTF8);
  frame->setText(Utf8(text));
  tag.addFrame(frame);
}

void FillId3(TagLib::ID3v2::Tag& tag, const AudioFileTags& tags, bool withLyrics) {
  SetFrame(tag, "TIT2", tags.title);
  SetFrame(tag, "TPE1", tags.artist);
  SetFrame(tag, "TSSE", tags.software);
  tag.removeFrames("USLT");
  if (!withLyrics || tags.lyrics.empty()) return;
  auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
  lyrics->setLanguage("eng");
  lyrics->setText(Utf8(tags.lyrics));
  tag.addFrame(lyrics);
}

void FillXiph(TagLib::Ogg::XiphComment& comment, const AudioFileTags& tags) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"TITLE", &tags.title}, {"ARTIST", &tags.artist}, {"ENCODER", &tags.software}};
  for (const auto& [key, text] : fields) {
    comment.removeFields(key);
    if (!text->empty()) comment.addField(key, Utf8(*text), true);
  }
}

// ID3v2.3 rather than 2.4: more players read it (TagLib writes its texts as UTF-16 then).
bool TagMp3(const char* path, const AudioFileTags& tags) {
  TagLib::MPEG::File file(path, false);
  if (!file.isValid()) return false;
  FillId3(*file.ID3v2Tag(true), tags, true);
  return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v3);
}

// RIFF INFO for the programs that read only that (TagLib writes it as
// UTF-8), and ID3v2 for the players that read only that.
bool TagWav(const char* path, const AudioFileTags& tags) {
  TagLib::RIFF::WAV::File file(path, false);
  if (!file.isValid()) return false;
  FillId3(*file.ID3v2Tag(), tags, false);
  TagLib::RIFF::Info::Tag& info = *file.InfoTag();
  info.setFieldText("INAM", Utf8(tags.title));
  info.setFieldText("IART", Utf8(tags.artist));
  info.setFieldText("ISFT", Utf8(tags.software));
  return file.save(TagLib::RIFF::WAV::File::AllTags, TagLib::File::StripOthers, TagLib::ID3v2::v3);
}

template <class OggFile>
bool TagOgg(const char* path, const AudioFileTags& tags) {
  OggFile file(path, false);
  if (!file.isValid()) return false;
  FillXiph(*file.tag(), tags);
  return file.save();
}

bool TagFlac(const char* path, const AudioFileTags& tags) {
  TagLib::FLAC::File file(path, false);
  if (!file.isValid()) return false;
  FillXiph(*file.xiphComment(true), tags);
  return file.save();
}

}  // namespace

std::string WriteAudioFileTags(const std::string& path, AudioFileType type, const AudioFileTags& tags) {
  bool written = false;
  switch (type) {
    case AudioFileType::Wav: written = TagWav(path.c_str(), tags); break;
    case AudioFileType::Mp3: written = TagMp3(path.c_str(), tags); break;
    case AudioFileType::Ogg: written = TagOgg<TagLib::Ogg::Vorbis::File>(path.c_str(), tags); break;
    case AudioFileType::Opus: written = TagOgg<TagLib::Ogg::Opus::File>(path.c_str(), tags); break;
    case AudioFileType::Flac: written = TagFlac(path.c_str(), tags); break;
  }
  if (written) return {};
  return std::string("the ") + AudioFileExtension(type) + " file's tags could not be written";
}

}  // namespace tovrin::speech::detail
