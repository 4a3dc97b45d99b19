#pragma once
// The interface is Chinese throughout, Qt's own texts included: the standard
// dialogs and buttons (the file dialog's columns, buttons and tool tips, the
// text box's own commands) take their Chinese texts from Qt's translation
// qtbase_zh_CN.qm (Debian package qt6-translations-l10n), and the default
// locale is Chinese. (The file dialog writes its dates in the system's own
// locale, as the user has set it.)

class QCoreApplication;

namespace tovrin {

// Needs the application object, which keeps the translator. False when
// Qt's translation is not installed: Qt's texts then stay English.
bool SpeakChinese(QCoreApplication& app);

}  // namespace tovrin
