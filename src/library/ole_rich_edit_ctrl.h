#pragma once
// COleRichEditCtrl: the help window's read-only rich-text box. It loads an
// RTF file through our own reader; each embedded picture becomes an image
// resource of the document under a storage name of its own.

#include <QTextEdit>
#include <string>

namespace tovrin {

class COleRichEditCtrl : public QTextEdit {
  Q_OBJECT
 public:
  // Hands out the storage names of embedded objects, "REOLEStorage1",
  // "REOLEStorage2", ...: one count for the life of the control, never
  // reset, so no name is used twice, not even across loads.
  class IExRichEditOleCallback {
   public:
    QString GetNewStorage();
    int storageCount = 0;
  };

  explicit COleRichEditCtrl(QWidget* parent);

  // Replaces the whole text with the RTF file's content and answers the
  // number of characters read. A file that cannot be read answers -1 and
  // leaves the text as it was.
  int StreamInRtfFile(const std::string& path);

  IExRichEditOleCallback oleCallback;
};

}  // namespace tovrin
