#pragma once
// CTovrinDlg: the main window. It owns the speech engine, the flag that a
// voice has been applied, and the reading workspace, which fills its client
// area. The runtime's notifications arrive as WM_SPEECH_EVENT and are drained
// here on the UI thread.

#include <QEvent>
#include <QIcon>
#include <QWidget>

#include "settings/settings_store.h"
#include "speech/text2speech.h"
#include "speech/voice_choice.h"

class QMenu;

namespace tovrin {

class CMachineReadDlg;

// Posted to the main window from the runtime's thread whenever events wait.
inline const QEvent::Type WM_SPEECH_EVENT = static_cast<QEvent::Type>(QEvent::User + 200);

// Window-menu commands, numbered as the system's own.
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_CLOSE = 0xF060;

// "关于 Tovrin(&A)..."
extern const char kAboutMenuText[];
// "Tovrin-最好的朗读英文文章的朗读软件"
extern const char kMainCaption[];

class CTovrinDlg : public QWidget {
  Q_OBJECT
 public:
  CTovrinDlg();
  ~CTovrinDlg() override;

  // Settings path, engine, workspace, size and place. Call once, then show().
  bool OnInitDialog();
  // OnInitDialog, show, and the event loop until the window closes.
  int DoModal();

  void OnSysCommand(int id);
  void OnSpeechEvent();
  QIcon OnQueryDragIcon() const { return icon; }
  void ShowSystemMenu(const QPoint& screenPos);
  // A later start on this library: the window (or the dialog it shows)
  // comes to the front, and opens the file the start names.
  void OnLaterStart(const QStringList& arguments, const QString& workingFolder);
  // Opens the file the arguments name, if they name one.
  void OpenFileOf(const QStringList& arguments, const QString& workingFolder);

  void ChooseVoiceAtStart() {
    if (speech.voice) tovrin::ChooseVoiceAtStart(speech, voiceChosen, SettingsPath());
  }

  QIcon icon;
  CText2Speech speech;
  bool voiceChosen = false;
  CMachineReadDlg* readDlg = nullptr;
  QMenu* systemMenu = nullptr;

 protected:
  void customEvent(QEvent* event) override;
  // Unsaved edits are asked about first; Cancel keeps the window open.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildSystemMenu();
  void PlaceWindow();
  // The size and place of the last run ("Placement" in section "Window" of
  // "TovrinApp.ini"), when a screen still shows it.
  bool RestorePlacement();
  void SavePlacement() const;
  // One event of the voice for the workspace while it reads.
  void HandOver(speech::SpVoice& voice, const speech::SPEVENT& event);
};

}  // namespace tovrin
