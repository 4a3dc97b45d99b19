#pragma once
// The file types the open dialog offers: every format the readers take, all
// at once first, then one format at a time, then every file (the readers
// go by content, so a file of another name may still open). Pure logic: no
// widgets.

#include <QStringList>

namespace tovrin {

// Name filters as QFileDialog takes them, e.g. "PDF 文档 (*.pdf)".
QStringList DocumentNameFilters();

}  // namespace tovrin
