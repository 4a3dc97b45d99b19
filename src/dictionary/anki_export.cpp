/*
 * Builds the import text in memory: header lines first, then one line per note, whose fields
 * NoteLine assembles. Text is escaped for HTML first and quoted for the separator last, in Field,
 * so tags and sound references get the same quoting as plain words. One media list is passed
 * through all the notes and takes each file name once, so a sentence shared by two words is listed
 * for speaking a single time.
 */
#include "dictionary/anki_export.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "core/ascii_case.h"

namespace tovrin::dictionary {
namespace {

constexpr size_t kSlugLength = 32;

std::string Html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Line feeds become break tags and carriage returns are dropped, which keeps a note on one
    // line of the file.
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '\n') out += "<br>";
    else if (c != '\r') out += c;
  }
  return out;
}

std::string HtmlLines(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  // The separator depends on what has been written so far, so empty parts at the start add none.
  for (const std::string& part : parts) out += (out.empty() ? "" : between) + Html(part);
  return out;
}

// Quoted, as CSV has it, when the field holds the separator or a quote;
// tabs never stay in a field, as they would end it in a TSV file.
std::string Field(std::string field, char separator) {
  std::replace(field.begin(), field.end(), '\t', ' ');
  if (field.find(separator) == std::string::npos && field.find('"') == std::string::npos) return field;
  std::string quoted = "\"";
  // Quotes inside are doubled: a "b", c becomes "a ""b"", c" with a comma as separator.
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Line(const std::vector<std::string>& fields, char separator) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? std::string(1, separator) : "") + Field(fields[i], separator);
  return line + "\n";
}

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  // The cast gives the same hash whether char is signed or not. File names contain this hash, so
  // changing the constants would rename the sound files.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::string Slug(std::string_view text) {
  std::string slug;
  // A run of other bytes becomes one dash, and dashes at the ends are dropped: "Don't stop!" gives
  // "don-t-stop". Text with nothing usable gives "x", and the hash in the file name tells such
  // texts apart.
  for (const char c : text) {
    if (slug.size() >= kSlugLength) break;
    if (std::isalnum(static_cast<unsigned char>(c))) slug += AsciiLower(c);
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "x" : slug;
}

// Bytes of multi-byte UTF-8 characters and apostrophes count as part of a word, so "caf" is not
// found in "café", nor "don" in "don't".
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) || c == '\''; }

// Whole-word occurrences of `word` in `text`, ignoring ASCII case.
std::vector<size_t> Occurrences(std::string_view text, std::string_view word) {
  std::vector<size_t> found;
  if (word.empty()) return found;
  // Lowering keeps the length, so positions found in lowerText also index text.
  const std::string lowerText = AsciiLowerCopy(text), lowerWord = AsciiLowerCopy(word);
  for (size_t at = lowerText.find(lowerWord); at != std::string::npos; at = lowerText.find(lowerWord, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !IsWordByte(text[at - 1])) && (end == text.size() || !IsWordByte(text[end])))
      found.push_back(at);
  }
  return found;
}

// The sound reference of a text, noting its file once in `media`.
std::string Sound(std::string_view kind, const std::string& text, std::vector<AnkiMedia>& media) {
  if (text.empty()) return {};
  const std::string name = MediaFileName(kind, text);
  // The name holds a hash of the text, so comparing names is enough to spot a text already listed
  // under this kind.
  if (std::none_of(media.begin(), media.end(), [&](const AnkiMedia& m) { return m.fileName == name; }))
    media.push_back({name, text});
  return "[sound:" + name + "]";
}

std::string NoteLine(const AnkiNote& note, char separator, std::vector<AnkiMedia>& media) {
  std::string sentences, sentenceSounds;
  for (const std::string& sentence : note.sentences) {
    sentences += (sentences.empty() ? "" : "<br>") + SentenceWithBoldWord(sentence, note.word, note.baseForm);
    sentenceSounds += Sound("sentence", sentence, media);
  }
  // The order must match the column names in MakeAnkiExport. The sentences are HTML by now and
  // must not be escaped again.
  return Line({Html(note.word), Html(note.ipa), HtmlLines(note.senses, "<br>"), HtmlLines(note.chinese, "<br><br>"),
               sentences, Sound("word", note.word, media), sentenceSounds},
              separator);
}

}  // namespace

std::string MediaFileName(std::string_view kind, std::string_view text) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
  return "tovrin-" + Slug(kind) + "-" + Slug(text) + "-" + hash + ".mp3";
}

std::string SentenceWithBoldWord(std::string_view sentence, std::string_view word, std::string_view baseForm) {
  std::vector<size_t> at = Occurrences(sentence, word);
  // Settled before at is filled again: for word "went" and base form "go", "They go home" has no
  // "went", so length is 2 and the hit at 5 is made bold.
  const size_t length = at.empty() ? baseForm.size() : word.size();
  if (at.empty()) at = Occurrences(sentence, baseForm);
  std::string out;
  size_t done = 0;
  for (const size_t start : at) {
    // Pieces are cut from the plain sentence and escaped one by one, because the positions would
    // not hold in escaped text.
    out += Html(sentence.substr(done, start - done)) + "<b>" + Html(sentence.substr(start, length)) + "</b>";
    done = start + length;
  }
  return out + Html(sentence.substr(done));
}

AnkiExport MakeAnkiExport(const std::vector<AnkiNote>& notes, AnkiSeparator separator) {
  const char sep = separator == AnkiSeparator::Comma ? ',' : '\t';
  AnkiExport out;
  out.text = std::string("#separator:") + (sep == ',' ? "Comma" : "Tab") + "\n#html:true\n";
  // The names pass through Line as the notes do, so they get the same separator and quoting.
  out.text += "#columns:" + Line({"单词", "音标", "释义", "中文", "例句", "单词发音", "例句发音"}, sep);
  for (const AnkiNote& note : notes) out.text += NoteLine(note, sep, out.media);
  return out;
}

AnkiNote AnkiNoteFromCard(const WordCard& card, std::vector<std::string> sentences) {
  AnkiNote note;
  note.word = card.word;
  note.baseForm = card.baseForms.empty() ? std::string() : card.baseForms.front();
  note.ipa = card.ipa;
  for (const PartOfSpeechSenses& part : card.senses)
    for (const WordSense& sense : part.senses) note.senses.push_back(std::string(PartOfSpeechLabel(part.pos)) + " " + sense.gloss);
  for (const DictionaryEntry& entry : card.entries) note.chinese.push_back(entry.text);
  note.sentences = std::move(sentences);
  return note;
}

}  // namespace tovrin::dictionary
