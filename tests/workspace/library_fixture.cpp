/*
 * Gives library tests two views of the same articles: the items under the tree's root, and the
 * rows of the database file, read through a connection of their own, so that the two can be
 * compared. The rest answers dialogs: NoteBox and AnswerTitle each build a step, a test for the
 * kind of window and an action on it, for ModalAnswers to carry out.
 */
#include "library_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/button_xp.h"
#include "core/text_codec.h"
#include "library/base64.h"
#include "library/title_dlg.h"
#include "sqlite_fixture.h"

namespace tovrin::test {

std::string DbPath(const std::string& home) { return home + "/UserStorage.db"; }

QTreeWidgetItem* Root(QTreeWidget* tree) { return tree->topLevelItem(0); }

QStringList TreeTitles(QTreeWidget* tree) {
  QStringList titles;
  for (int i = 0; i < Root(tree)->childCount(); ++i) titles << Root(tree)->child(i)->text(0);
  return titles;
}

// Null when no direct child of the root has exactly this title; with equal titles the first one
// wins.
QTreeWidgetItem* Item(QTreeWidget* tree, const QString& title) {
  for (int i = 0; i < Root(tree)->childCount(); ++i)
    if (Root(tree)->child(i)->text(0) == title) return Root(tree)->child(i);
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> StoredRows(const std::string& home) {
  SqliteFile file(DbPath(home));
  // Both queries sort by rowid, so entry i of each belongs to the same row.
  const std::vector<std::string> titles = file.Column("select Title from Article order by rowid");
  const std::vector<std::string> texts = file.Column("select Content from Article order by rowid");
  std::vector<std::pair<std::string, std::string>> rows;
  auto read = [](const std::string& column) {
    const std::string bytes = Base64Decode(column);
    // Each column is judged by itself: valid UTF-8 is taken as it is, anything else is read as
    // code page 936, and bytes that fit neither are returned unchanged.
    return IsValidUtf8(bytes) ? bytes : Cp936ToUtf8(bytes).value_or(bytes);
  };
  for (size_t i = 0; i < titles.size(); ++i) rows.emplace_back(read(titles[i]), read(texts[i]));
  return rows;
}

std::optional<std::string> StoredText(const std::string& home, const std::string& title) {
  for (const auto& [t, text] : StoredRows(home))
    if (t == title) return text;
  return std::nullopt;
}

// The step writes through the reference when the box opens, so `seen` has to outlive the
// ModalAnswers that holds it.
ModalAnswers::Step NoteBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  return {Is<QMessageBox>(), [&seen, answer](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            seen.caption = box->windowTitle();
            seen.text = box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) seen.yesText = yes->text();
            if (QAbstractButton* no = box->button(QMessageBox::No)) seen.noText = no->text();
            if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) seen.cancelText = cancel->text();
            // A box without the wanted button is rejected, because leaving it open would block the
            // test.
            if (QAbstractButton* button = box->button(answer)) button->click();
            else box->reject();
          }};
}

ModalAnswers::Step AnswerTitle(QString* proposed, const QString& typed, bool ok) {
  return {Is<CTitleDlg>(), [proposed, typed, ok](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("1023"));
            if (proposed) *proposed = edit->text();
            // Null and empty differ here: QString() leaves the proposed title, QString("") clears
            // it.
            if (!typed.isNull()) edit->setText(typed);
            w->findChild<CButtonXP*>(QString::number(ok ? 1 : 2))->click();
          }};
}

}  // namespace tovrin::test
