#pragma once
// Helpers for tests of the article library on the real main window: the
// tree's items, what the database file holds, and answers to the library's
// dialogs (message boxes, the title dialog) for ModalAnswers.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modal_answers.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tovrin::test {

std::string DbPath(const std::string& home);

QTreeWidgetItem* Root(QTreeWidget* tree);
QStringList TreeTitles(QTreeWidget* tree);
QTreeWidgetItem* Item(QTreeWidget* tree, const QString& title);

// What the file holds, each row's title and text decoded (UTF-8 or code page 936).
std::vector<std::pair<std::string, std::string>> StoredRows(const std::string& home);
std::optional<std::string> StoredText(const std::string& home, const std::string& title);

template <typename T>
std::function<bool(QWidget*)> Is() {
  return [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
}

// A message box: its caption, text and buttons are noted, then it is answered.
struct SeenBox {
  QString caption, text, yesText, noText, cancelText;
};
ModalAnswers::Step NoteBox(SeenBox& seen, QMessageBox::StandardButton answer = QMessageBox::Ok);

// The title dialog: `proposed` gets the title it opened with; `typed`
// replaces it (a null text keeps it), then OK or Cancel.
ModalAnswers::Step AnswerTitle(QString* proposed, const QString& typed, bool ok = true);

}  // namespace tovrin::test
