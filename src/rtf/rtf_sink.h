#pragma once
// What the RTF reader hands on: runs of text with their character format,
// paragraph ends with the paragraph's format, line breaks and pictures. A
// sink turns them into a document, plain text, or anything else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

struct RtfColor {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const RtfColor&) const = default;
};

enum class RtfVerticalAlign { Normal, Superscript, Subscript };

struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  RtfVerticalAlign verticalAlign = RtfVerticalAlign::Normal;
  int fontSizeHalfPoints = 24;      // \fs: 12 pt unless the file says otherwise
  std::string fontFamily;           // UTF-8; empty when the font table names none
  std::optional<RtfColor> color;    // absent: the automatic colour
  std::optional<RtfColor> background;
  bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlignment { Left, Centre, Right, Justify };

// Lengths in twips (1/1440 inch), as the file gives them.
struct RtfParaFormat {
  RtfAlignment alignment = RtfAlignment::Left;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstLineIndent = 0;  // relative to leftIndent; negative hangs
  int spaceBefore = 0;
  int spaceAfter = 0;
  bool operator==(const RtfParaFormat&) const = default;
};

enum class RtfPictureFormat { Png, Jpeg, Other };

struct RtfPicture {
  RtfPictureFormat format = RtfPictureFormat::Other;
  std::string data;       // the picture file's bytes
  int widthGoal = 0;      // \picwgoal, \pichgoal in twips; 0 when not given
  int heightGoal = 0;
  int scaleX = 100;       // \picscalex, \picscaley in percent
  int scaleY = 100;
};

class IRtfSink {
 public:
  virtual ~IRtfSink() = default;
  // A run of text in one character format; never empty. Tabs arrive as "\t".
  virtual void Text(std::string_view utf8, const RtfCharFormat& format) = 0;
  // Ends the current paragraph, whose format is the one given.
  virtual void ParagraphEnd(const RtfParaFormat& format) = 0;
  virtual void LineBreak() = 0;
  virtual void Picture(const RtfPicture& picture, const RtfCharFormat& format) = 0;
  // The document is over; the last paragraph, not ended by a mark of its
  // own, has this format.
  virtual void End(const RtfParaFormat& lastParagraph) = 0;
};

}  // namespace tovrin
