#pragma once
// A file dropped on the text box opens it: a drag that carries a local file
// is taken by the box as a whole (the first such file is opened), while a
// drag of text, or of a web address, stays the text box's own text drop.
//
// Its narrow view of the workspace: the text box whose drops it watches.

#include <QObject>
#include <QString>

class QMimeData;
class QTextEdit;

namespace tovrin {

// The first local file the drag carries; empty when it carries none.
QString DroppedFile(const QMimeData* mime);

class CFileDropTarget : public QObject {
  Q_OBJECT
 public:
  explicit CFileDropTarget(QTextEdit* textBox);

 signals:
  void fileDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tovrin
