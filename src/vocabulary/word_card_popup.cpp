// CWordCardPopup: its widgets, its HTML and its place on the screen.
#include "vocabulary/word_card_popup.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "controls/screen_fit.h"

namespace tovrin {
namespace {

// Fills one reusable popup with a dictionary card and places it next to the word it explains.
// ShowCard keeps a copy of the card, sets the labels and the HTML body, resets the add button, and
// then sizes, places and shows the frame. Clicks leave as signals, and the outcome of adding comes
// back through SetAdded. The card's own notes are kept in notes_, so a later message can be shown
// beneath them.
constexpr int kWidth = 380;
constexpr int kBodyHeight = 240;

// Escaping has to come first: done last, it would turn the inserted line-break tags into visible
// text.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>"); }

QString Joined(const std::vector<std::string>& parts) {
  QStringList list;
  for (const std::string& part : parts) list << QString::fromStdString(part);
  return list.join(QStringLiteral(", "));
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

QString CardBodyHtml(const dictionary::WordCard& card) {
  QString html;
  for (const dictionary::PartOfSpeechSenses& part : card.senses) {
    html += QStringLiteral("<p><b>%1</b><br>").arg(Html(dictionary::PartOfSpeechLabel(part.pos)));
    // Numbering starts again at 1 for each part of speech. The number is filled in before the
    // gloss, so a percent sign followed by a digit in the gloss is left as it is.
    int number = 0;
    for (const dictionary::WordSense& sense : part.senses)
      html += QStringLiteral("%1. %2<br>").arg(++number).arg(Html(sense.gloss));
    html += QStringLiteral("</p>");
  }
  std::string shown;
  for (const dictionary::DictionaryEntry& entry : card.entries) {
    // A heading appears when the dictionary differs from that of the entry before. Entries from A,
    // A, B get two headings; A, B, A would get three, so entries should arrive grouped.
    if (entry.dictionary != shown) html += QStringLiteral("<p><b>【%1】</b></p>").arg(Html(entry.dictionary));
    shown = entry.dictionary;
    // Both texts go into one arg call, which replaces the places in a single pass; a "%2" within
    // the headword is not mistaken for a place.
    html += QStringLiteral("<p>%1<br>%2</p>").arg(Html(entry.headword), Html(entry.text));
  }
  if (card.FoundNowhere()) html += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(dictionary::kFoundNowhere));
  return html;
}

CWordCardPopup::CWordCardPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      wordLabel(MakeLabel(this, "WordCardWord")),
      ipaLabel(MakeLabel(this, "WordCardIpa")),
      speakButton(MakeButton(this, "WordCardSpeak", "朗读")),
      body(new QTextBrowser(this)),
      addButton(MakeButton(this, "WordCardAdd", "加入生词本")),
      footer(MakeLabel(this, "WordCardFooter")) {
  setObjectName(QStringLiteral("WordCard"));
  setFrameShape(QFrame::Box);
  // Closing just hides the popup, so the same object can show the next card.
  setAttribute(Qt::WA_DeleteOnClose, false);
  body->setObjectName(QStringLiteral("WordCardBody"));
  // A clicked link would otherwise make the browser load its target in place of the card.
  body->setOpenLinks(false);
  body->setFixedHeight(kBodyHeight);
  QFont big = wordLabel->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  wordLabel->setFont(big);
  auto* head = new QHBoxLayout;
  head->addWidget(wordLabel, 1);
  head->addWidget(speakButton);
  auto* foot = new QHBoxLayout;
  foot->addWidget(footer, 1);
  foot->addWidget(addButton);
  auto* column = new QVBoxLayout(this);
  column->addLayout(head);
  column->addWidget(ipaLabel);
  column->addWidget(body);
  column->addLayout(foot);
  setFixedWidth(kWidth);
  // The word is read from card_ at the moment of the click, so it is that of the card now shown.
  connect(speakButton, &QPushButton::clicked, this,
          [this] { emit speakRequested(QString::fromStdString(card_.word)); });
  connect(addButton, &QPushButton::clicked, this, &CWordCardPopup::addRequested);
}

void CWordCardPopup::ShowCard(const dictionary::WordCard& card, const QRect& wordRect) {
  card_ = card;
  // The base forms add markup to this label, so the word itself is escaped.
  QString head = QString::fromStdString(card.word).toHtmlEscaped();
  if (!card.baseForms.empty())
    head += QStringLiteral(" <small>→ %1</small>").arg(Joined(card.baseForms).toHtmlEscaped());
  wordLabel->setText(head);
  ipaLabel->setText(card.ipa.empty() ? QString() : QStringLiteral("/%1/").arg(QString::fromStdString(card.ipa)));
  body->setHtml(CardBodyHtml(card));
  QStringList notes;
  for (const dictionary::DictionaryNote& note : card.notes) notes << QString::fromStdString(dictionary::NoteText(note));
  notes_ = notes.join('\n');
  footer->setText(notes_);
  // SetAdded may have left the button disabled and relabelled for the previous card.
  addButton->setText(QStringLiteral("加入生词本"));
  addButton->setEnabled(true);
  // PlaceBeside works with the popup's height, so the size must be settled for the new content
  // first.
  adjustSize();
  PlaceBeside(wordRect);
  show();
  raise();
}

// On failure the button stays enabled, so the user can try again.
void CWordCardPopup::SetAdded(bool added, const QString& failure) {
  if (added) {
    addButton->setText(QStringLiteral("已加入生词本"));
    addButton->setEnabled(false);
  } else {
    SetNote(failure);
  }
}

// Built from notes_ and not from the footer's present text, so a second message replaces the first
// instead of piling up.
void CWordCardPopup::SetNote(const QString& note) { footer->setText(notes_.isEmpty() ? note : notes_ + '\n' + note); }

void CWordCardPopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QFrame::keyPressEvent(event);
}

void CWordCardPopup::PlaceBeside(const QRect& wordRect) {
  // Null when the word's centre lies on no screen; the parent's work area is used then.
  const QScreen* screen = QGuiApplication::screenAt(wordRect.center());
  const QRect area = screen ? screen->availableGeometry() : WorkAreaOf(parentWidget());
  QPoint at(wordRect.left(), wordRect.bottom() + 4);
  // Moves above the word when there is no room below but enough above. With an area from 0 to
  // 1039, a height of 340 and a word from 800 to 820, the place below would end at 1164, so the
  // top becomes 800 - 4 - 340 = 456. If neither side has room, the place below is kept for
  // KeptInside to adjust.
  if (at.y() + height() > area.bottom() && wordRect.top() - 4 - height() >= area.top())
    at.setY(wordRect.top() - 4 - height());
  move(KeptInside(at, size(), area));
}

}  // namespace tovrin
