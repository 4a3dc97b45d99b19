#include "rtf/rtf_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/text_codec.h"
#include "rtf/rtf_code_pages.h"
#include "rtf/rtf_format_words.h"
#include "rtf/rtf_keywords.h"
#include "rtf/rtf_sink.h"
#include "rtf/rtf_tokenizer.h"

namespace tovrin {
namespace {

// Stands in for surrogate halves without a partner and for numbers outside Unicode.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxUnicodeSkip = 255;

// What the content of the current group is read as; nested groups inherit it unless OnGroupStart
// decides otherwise.
enum class Destination { Body, Skip, FontTable, ColorTable, Picture };

// One of these exists for each open group. It starts as a copy of its parent and is thrown away at
// the closing brace, which is how a format set inside a group ends with it.
struct GroupState {
  Destination destination = Destination::Body;
  RtfFormatState format;
  int unicodeSkip = 1;          // \uc: fallback characters after each \u
  bool optional = false;        // \* seen, the destination word not yet
  bool skipNextGroup = false;   // \upr: its first group is the ANSI twin
};

// Collected while the font table is read. The name stays in bytes at first, because the words that
// settle its code page belong to the same entry.
struct FontEntry {
  std::string nameBytes;  // up to the ';' that ends the entry
  bool nameDone = false;
  int charset = -1;
  int codePage = 0;       // \cpg, when given
  std::optional<std::string> name;  // decoded on first use
};

class CRtfReader {
 public:
  CRtfReader(std::string_view rtf, IRtfSink& sink) : tokens_(rtf), sink_(sink) {}
  void Run();

 private:
  void Dispatch(const RtfToken& t);
  bool SkipFallback(RtfToken& t);
  void OnGroupStart();
  void OnGroupEnd();
  void OnWord(const RtfToken& t);
  void OnDestinationWord(const RtfToken& t);
  void OnBodyWord(const RtfToken& t);
  void OnFontTableWord(const RtfToken& t);
  void OnColorTableWord(const RtfToken& t);
  void OnPictureWord(const RtfToken& t);
  void OnSymbol(char symbol);
  void OnBytes(std::string_view bytes);
  void OnUnicode(int32_t value);

  void AddBytes(std::string_view bytes);
  void AddChar(char32_t c);
  void AddCodeUnit(char32_t unit);
  void DecodePending();
  void FlushText();
  void EndParagraph();
  void EmitPicture();

  int CodePageOfFont(int font);
  CodePageDecoder& Decoder(int codePage);
  const std::string& FontName(int font);
  RtfCharFormat CurrentFormat();

  GroupState& state() { return stack_.back(); }

  CRtfTokenizer tokens_;
  IRtfSink& sink_;
  // The bottom entry stands for the level outside all groups and is not popped, so state() has an
  // entry to return even after stray closing braces.
  std::vector<GroupState> stack_{GroupState{}};
  int overflowDepth_ = 0;    // groups past the depth limit, skipped whole
  RtfParaFormat documentEndPara_;
  int skipRemaining_ = 0;    // fallback characters still to drop after \u
  char32_t pendingHigh_ = 0; // the high half of a surrogate pair

  int documentCodePage_ = 1252;
  bool codePageFromAnsicpg_ = false;
  int defaultFont_ = -1;
  std::map<int, FontEntry> fonts_;
  // The number of the font being described, or -1 between entries.
  int fontTableEntry_ = -1;
  RtfColorTable colors_;
  RtfColor colorEntry_;
  bool colorEntrySet_ = false;
  RtfPicture picture_;
  // The first hex digit of an unfinished byte, or -1 when none is waiting.
  int pictureHighNibble_ = -1;

  std::map<int, std::unique_ptr<CodePageDecoder>> decoders_;
  // Bytes in pendingCodePage_, not yet decoded. They are kept together so that a double-byte
  // character split over tokens is decoded whole.
  std::string pendingBytes_;
  int pendingCodePage_ = 0;
  // Decoded text that comes before pendingBytes_ in reading order.
  std::string pendingText_;
  const std::string kNoName;
};

void CRtfReader::Run() {
  for (RtfToken t = tokens_.Next(); t.kind != RtfToken::End; t = tokens_.Next()) {
    // Skipping runs ahead of Dispatch, as a fallback may be shortened in place and its remainder
    // still has to be handled.
    if (skipRemaining_ > 0 && SkipFallback(t)) continue;
    Dispatch(t);
  }
  FlushText();
  // If groups are still open at the end of the input, the innermost one holds the current
  // paragraph format. Otherwise the outermost group has been popped, and the format saved at its
  // closing is used.
  sink_.End(stack_.size() > 1 ? state().format.para : documentEndPara_);
}

// Drops the characters that stand in for a \u character in readers without
// Unicode. True when the whole token is dropped.
bool CRtfReader::SkipFallback(RtfToken& t) {
  switch (t.kind) {
    case RtfToken::GroupStart:
    case RtfToken::GroupEnd:
      skipRemaining_ = 0;  // a group boundary ends the fallback
      return false;
    case RtfToken::Text: {
      const size_t n = std::min<size_t>(skipRemaining_, t.data.size());
      skipRemaining_ -= static_cast<int>(n);
      t.data.remove_prefix(n);
      return t.data.empty();
    }
    default:
      --skipRemaining_;
      return true;
  }
}

void CRtfReader::Dispatch(const RtfToken& t) {
  // Inside groups that are too deep only the braces are counted. The brace that brings the count
  // back to 0 belongs to the group that was refused, so it must not pop the stack.
  if (overflowDepth_ > 0) {
    if (t.kind == RtfToken::GroupStart) ++overflowDepth_;
    if (t.kind == RtfToken::GroupEnd) --overflowDepth_;
    return;
  }
  switch (t.kind) {
    case RtfToken::GroupStart: OnGroupStart(); break;
    case RtfToken::GroupEnd: OnGroupEnd(); break;
    case RtfToken::Word: OnWord(t); break;
    case RtfToken::Symbol: OnSymbol(t.symbol); break;
    case RtfToken::HexByte: {
      const char byte = static_cast<char>(t.byte);
      OnBytes(std::string_view(&byte, 1));
      break;
    }
    case RtfToken::Binary:
      if (state().destination == Destination::Picture) picture_.data.append(t.data);
      break;  // elsewhere binary data is no text
    case RtfToken::Text: OnBytes(t.data); break;
    case RtfToken::End: break;
  }
}

void CRtfReader::OnGroupStart() {
  // The stack size includes the bottom entry, which is not a group in the file.
  if (static_cast<int>(stack_.size()) > kMaxRtfGroupDepth) {
    overflowDepth_ = 1;
    return;
  }
  GroupState& parent = state();
  // Copied before the push, which may move the stack's storage and leave the reference to the
  // parent dangling. Waiting text needs no flush here, as the child begins with the same format.
  GroupState child = parent;
  child.optional = false;
  child.skipNextGroup = false;
  if (parent.skipNextGroup) {
    parent.skipNextGroup = false;
    child.destination = Destination::Skip;
  }
  // Groups inside a picture or a table carry nothing of ours.
  if (parent.destination == Destination::Picture || parent.destination == Destination::ColorTable)
    child.destination = Destination::Skip;
  stack_.push_back(child);
}

void CRtfReader::OnGroupEnd() {
  if (stack_.size() <= 1) return;  // a stray closing brace
  // Has to come before the pop, while the closing group's format is still on top.
  FlushText();
  const Destination closing = state().destination;
  // Each font's own group inherits this destination, so text between two such groups is not added
  // to the font before it.
  if (closing == Destination::FontTable) fontTableEntry_ = -1;
  // The last paragraph's format is the one in force where the document ends.
  if (stack_.size() == 2) documentEndPara_ = state().format.para;
  stack_.pop_back();
  // The picture goes out after the pop, so the surrounding text's format and hidden flag apply to
  // it.
  if (closing == Destination::Picture && state().destination != Destination::Picture) EmitPicture();
}

void CRtfReader::OnWord(const RtfToken& t) {
  GroupState& s = state();
  if (s.destination == Destination::Skip) return;
  // Only the word directly after \* decides: unless it is one of the few that are read, the whole
  // rest of the group is skipped.
  if (s.optional) {
    s.optional = false;
    if (!IsReadOptionalRtfDestination(t.word)) {
      s.destination = Destination::Skip;
      return;
    }
  }
  OnDestinationWord(t);
  // Looks up the destination again, because the word may just have changed it.
  switch (state().destination) {
    case Destination::Body: OnBodyWord(t); break;
    case Destination::FontTable: OnFontTableWord(t); break;
    case Destination::ColorTable: OnColorTableWord(t); break;
    case Destination::Picture: OnPictureWord(t); break;
    case Destination::Skip: break;
  }
}

// Words that change what the rest of the group is.
void CRtfReader::OnDestinationWord(const RtfToken& t) {
  GroupState& s = state();
  const std::string_view w = t.word;
  if (w == "fonttbl") s.destination = Destination::FontTable;
  else if (w == "colortbl") s.destination = Destination::ColorTable;
  else if (w == "pict" && s.destination == Destination::Body) {
    s.destination = Destination::Picture;
    picture_ = RtfPicture{};
    pictureHighNibble_ = -1;
  } else if (w == "upr") s.skipNextGroup = true;
  else if (IsSkippedRtfDestination(w)) s.destination = Destination::Skip;
}

void CRtfReader::OnBodyWord(const RtfToken& t) {
  GroupState& s = state();
  const std::string_view w = t.word;
  // The word is tried on a copy so that the old and new looks can be compared. Repeating \b while
  // bold is on changes nothing, and the run is not split.
  RtfFormatState next = s.format;
  if (ApplyCharFormatWord(t, colors_, next)) {
    // The flush reads the format still stored in the group, so it must run before the new one is
    // assigned.
    if (!next.SameCharacters(s.format)) FlushText();
    s.format = next;
    return;
  }
  // These need no flush, as the paragraph format is read only when a paragraph or the document
  // ends.
  if (ApplyParaFormatWord(t, s.format)) return;
  // Sections, pages and table rows all end up as plain paragraph ends, and cells below as tabs.
  if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow") {
    EndParagraph();
  } else if (w == "line") {
    FlushText();
    if (!s.format.hidden) sink_.LineBreak();
  } else if (w == "cell" || w == "nestcell") {
    AddChar(U'\t');
  } else if (w == "u") {
    if (t.hasParam) OnUnicode(t.param);
  } else if (w == "uc") {
    s.unicodeSkip = t.hasParam ? std::clamp(t.param, 0, kMaxUnicodeSkip) : 1;
  } else if (w == "ansicpg") {
    if (t.hasParam && t.param > 0) {
      FlushText();
      documentCodePage_ = t.param;
      codePageFromAnsicpg_ = true;
    }
  } else if (w == "deff") {
    if (t.hasParam) defaultFont_ = t.param;
  } else if (w == "footnote") {
    AddChar(U' ');  // the note follows its mark in the running text
  } else if (const int codePage = CodePageOfCharsetWord(w); codePage != 0) {
    // An explicit \ansicpg wins over the character set word, whichever of the two comes first.
    if (!codePageFromAnsicpg_) documentCodePage_ = codePage;
  } else if (const char32_t c = RtfSpecialCharacter(w); c != 0 && c != kRtfDropped) {
    AddChar(c);
  }
}

void CRtfReader::OnFontTableWord(const RtfToken& t) {
  const std::string_view w = t.word;
  // A number that appears again starts a fresh entry and replaces the earlier one.
  if (w == "f" && t.hasParam) {
    fontTableEntry_ = t.param;
    fonts_[t.param] = FontEntry{};
    return;
  }
  auto entry = fonts_.find(fontTableEntry_);
  // Words before the first \f have no entry to go to and are ignored.
  if (entry == fonts_.end()) return;
  if (w == "fcharset" && t.hasParam) entry->second.charset = t.param;
  else if (w == "cpg" && t.hasParam) entry->second.codePage = t.param;
  else if (w == "u") skipRemaining_ = state().unicodeSkip;  // names are kept in bytes
}

void CRtfReader::OnColorTableWord(const RtfToken& t) {
  // Parts outside 0 to 255 are clamped before the narrowing cast, which would otherwise wrap 256
  // to 0.
  const uint8_t value = static_cast<uint8_t>(std::clamp(t.hasParam ? t.param : 0, 0, 255));
  if (t.word == "red") colorEntry_.red = value;
  else if (t.word == "green") colorEntry_.green = value;
  else if (t.word == "blue") colorEntry_.blue = value;
  else return;
  // Tells black given in full from an entry with no parts; the ';' seen in OnBytes then stores
  // either a colour or an empty entry.
  colorEntrySet_ = true;
}

void CRtfReader::OnPictureWord(const RtfToken& t) {
  const std::string_view w = t.word;
  // For the goal sizes, 0 stands for not given. Scales are percentages and are held at 1 or more,
  // so scaling alone cannot bring a side to 0.
  const int value = t.hasParam ? t.param : 0;
  if (w == "pngblip") picture_.format = RtfPictureFormat::Png;
  else if (w == "jpegblip") picture_.format = RtfPictureFormat::Jpeg;
  else if (w == "emfblip" || w == "wmetafile" || w == "dibitmap" || w == "wbitmap" ||
           w == "macpict" || w == "pmmetafile")
    picture_.format = RtfPictureFormat::Other;
  else if (w == "picwgoal") picture_.widthGoal = std::clamp(value, 0, 31680);
  else if (w == "pichgoal") picture_.heightGoal = std::clamp(value, 0, 31680);
  else if (w == "picscalex") picture_.scaleX = std::clamp(value, 1, 1000);
  else if (w == "picscaley") picture_.scaleY = std::clamp(value, 1, 1000);
}

void CRtfReader::OnSymbol(char symbol) {
  GroupState& s = state();
  if (s.destination == Destination::Skip) return;
  // Only noted here; the next word in this group settles whether it is read.
  if (symbol == '*') {
    s.optional = true;
    return;
  }
  if (s.destination != Destination::Body) {
    // Escaped characters still belong to a font name.
    if (symbol == '\\' || symbol == '{' || symbol == '}') OnBytes(std::string_view(&symbol, 1));
    return;
  }
  // A backslash before a line end means the same as \par.
  if (symbol == '\n') {
    EndParagraph();
  } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
    // Kept as bytes: in a double-byte code page they may be a trail byte.
    AddBytes(std::string_view(&symbol, 1));
  } else if (const char32_t c = RtfSymbolCharacter(symbol); c != 0 && c != kRtfDropped) {
    AddChar(c);
  }
}

// Shared by plain text, hex bytes and some escaped symbols, so one name, colour list or picture
// may arrive in several calls.
void CRtfReader::OnBytes(std::string_view bytes) {
  GroupState& s = state();
  switch (s.destination) {
    case Destination::Body:
      AddBytes(bytes);
      break;
    case Destination::FontTable: {
      auto entry = fonts_.find(fontTableEntry_);
      if (entry == fonts_.end() || entry->second.nameDone) break;
      const size_t semicolon = bytes.find(';');
      // Without a semicolon the position is npos and the whole piece is added. Once one has been
      // seen, further bytes for this entry are ignored.
      entry->second.nameBytes.append(bytes.substr(0, semicolon));
      if (semicolon != std::string_view::npos) entry->second.nameDone = true;
      break;
    }
    case Destination::ColorTable:
      // The semicolons alone separate entries. In ";\red255;" the first stores an empty entry at
      // index 0, the usual automatic colour, and the second stores red at index 1.
      for (char c : bytes) {
        if (c != ';') continue;
        colors_.push_back(colorEntrySet_ ? std::optional<RtfColor>(colorEntry_) : std::nullopt);
        colorEntry_ = RtfColor{};
        colorEntrySet_ = false;
      }
      break;
    case Destination::Picture:
      for (char c : bytes) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        // The first digit waits in a member, so a pair may be split between tokens. "4" and then
        // "d" give 4 * 16 + 13 = 77; characters that are no hex digits are passed over without
        // breaking the pair.
        if (pictureHighNibble_ < 0) {
          pictureHighNibble_ = v;
        } else {
          picture_.data += static_cast<char>(pictureHighNibble_ * 16 + v);
          pictureHighNibble_ = -1;
        }
      }
      break;
    case Destination::Skip:
      break;
  }
}

void CRtfReader::OnUnicode(int32_t value) {
  skipRemaining_ = state().unicodeSkip;
  // The file gives a signed 16-bit number; negative ones are the upper half.
  int64_t unit = value < 0 ? int64_t{value} + 65536 : value;
  // For example, -10179 becomes 55357, or 0xD83D, while -70000 is still negative after the shift
  // and turns into the replacement character.
  if (unit < 0 || unit > 0x10FFFF) unit = kReplacement;
  if (state().format.hidden || unit == 0) return;
  AddCodeUnit(static_cast<char32_t>(unit));
}

void CRtfReader::AddCodeUnit(char32_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // Earlier bytes are decoded first to keep the reading order, so no bytes are waiting while a
    // high half is held. A second high half in a row turns the first into a replacement character.
    DecodePending();
    if (pendingHigh_) AppendUtf8(pendingText_, kReplacement);
    pendingHigh_ = unit;
    return;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (!pendingHigh_) {
      AddChar(kReplacement);
      return;
    }
    const char32_t high = pendingHigh_;
    // Cleared before AddChar, which would otherwise report the high half as one without a partner.
    pendingHigh_ = 0;
    // For 0xD83D and 0xDE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
    AddChar(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
    return;
  }
  AddChar(unit);
}

void CRtfReader::AddBytes(std::string_view bytes) {
  if (state().format.hidden || bytes.empty()) return;
  const int codePage = CodePageOfFont(state().format.TextFont());
  // Must run before pendingCodePage_ is changed, since the waiting bytes are decoded with the page
  // stored there. While the page stays the same, bytes such as \'82 and \'a0 join into one
  // double-byte character.
  if (!pendingBytes_.empty() && codePage != pendingCodePage_) DecodePending();
  if (pendingHigh_) {
    pendingHigh_ = 0;
    AppendUtf8(pendingText_, kReplacement);
  }
  pendingCodePage_ = codePage;
  pendingBytes_.append(bytes);
}

void CRtfReader::AddChar(char32_t c) {
  if (state().format.hidden) return;
  // Bytes that came earlier have to be decoded before this character is added, or the two would
  // change places.
  DecodePending();
  if (pendingHigh_) {  // a high surrogate with no low one after it
    pendingHigh_ = 0;
    AppendUtf8(pendingText_, kReplacement);
  }
  AppendUtf8(pendingText_, c);
}

void CRtfReader::DecodePending() {
  if (pendingBytes_.empty()) return;
  Decoder(pendingCodePage_).AppendUtf8(pendingBytes_, pendingText_);
  pendingBytes_.clear();
}

// Sends nothing when no text is waiting, so callers may flush freely. A held high surrogate is
// left alone and can still meet its low half after a format change.
void CRtfReader::FlushText() {
  DecodePending();
  if (pendingText_.empty()) return;
  sink_.Text(pendingText_, CurrentFormat());
  pendingText_.clear();
}

void CRtfReader::EndParagraph() {
  FlushText();
  // Dropped so that it cannot pair with a low half in the next paragraph.
  if (pendingHigh_) pendingHigh_ = 0;
  sink_.ParagraphEnd(state().format.para);
}

void CRtfReader::EmitPicture() {
  FlushText();
  if (!state().format.hidden) sink_.Picture(picture_, CurrentFormat());
  picture_ = RtfPicture{};
}

// A font's own \cpg comes first, then its character set, then the document's code page. A negative
// number stands for the default font, which may itself be missing from the table.
int CRtfReader::CodePageOfFont(int font) {
  auto entry = fonts_.find(font < 0 ? defaultFont_ : font);
  if (entry != fonts_.end()) {
    if (entry->second.codePage > 0) return entry->second.codePage;
    if (const int codePage = CodePageOfCharset(entry->second.charset); codePage != 0) return codePage;
  }
  return documentCodePage_;
}

CodePageDecoder& CRtfReader::Decoder(int codePage) {
  // The lookup creates an empty slot for a new code page, which is filled at once; later calls
  // reuse that decoder.
  std::unique_ptr<CodePageDecoder>& decoder = decoders_[codePage];
  if (!decoder) decoder = std::make_unique<CodePageDecoder>(codePage);
  return *decoder;
}

// The reference points into the font table or at kNoName, a member for this reason, so it stays
// good after the return.
const std::string& CRtfReader::FontName(int font) {
  auto entry = fonts_.find(font < 0 ? defaultFont_ : font);
  if (entry == fonts_.end()) return kNoName;
  FontEntry& f = entry->second;
  // An unset name means not decoded yet, while an empty string is a finished result, so a nameless
  // font is not decoded again.
  if (!f.name) {
    std::string name;
    Decoder(CodePageOfFont(entry->first)).AppendUtf8(f.nameBytes, name);
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    // Spaces at both ends are cut, and a name of spaces alone becomes empty.
    f.name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  }
  return *f.name;
}

RtfCharFormat CRtfReader::CurrentFormat() {
  RtfCharFormat format = state().format.chars;
  // The group state holds only font numbers; the name is filled in here, when a run or picture is
  // sent.
  format.fontFamily = FontName(state().format.TextFont());
  return format;
}

}  // namespace

void ReadRtf(std::string_view rtf, IRtfSink& sink) {
  CRtfReader reader(rtf, sink);
  reader.Run();
}

// Checks the opening only, after an optional UTF-8 byte order mark and blanks. Input that is empty
// or all blanks gives false, and the version number after "{\rtf" is not looked at.
bool LooksLikeRtf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start).starts_with("{\\rtf");
}

}  // namespace tovrin
