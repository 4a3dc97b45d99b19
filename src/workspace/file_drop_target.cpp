/*
 * Filters the text box's viewport events and turns a drop that carries a local file into the
 * fileDropped signal, leaving other events to the box.
 */
#include "workspace/file_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

namespace tovrin {

QString DroppedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
  return {};
}

// The box draws and takes drops in its viewport.
CFileDropTarget::CFileDropTarget(QTextEdit* textBox) : QObject(textBox) {
  textBox->viewport()->installEventFilter(this);
}

bool CFileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QObject::eventFilter(watched, event);
  // Drag-enter and drag-move events derive from QDropEvent, so one cast serves all three types.
  auto* drop = static_cast<QDropEvent*>(event);
  const QString file = DroppedFile(drop->mimeData());
  if (file.isEmpty()) return false;
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) emit fileDropped(file);
  // True stops the event here, so the box does not also insert the file's URL.
  return true;
}

}  // namespace tovrin
