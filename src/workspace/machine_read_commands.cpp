// The workspace's small commands: the first-run hint, the clipboard and
// the download page.
#include <QDesktopServices>
#include <QEvent>
#include <QTextEdit>
#include <QUrl>

#include "core/program_folder.h"
#include "settings/settings_store.h"
#include "workspace/hint_balloon.h"
#include "workspace/machine_read_dlg.h"
#include "settings/maker_site.h"

namespace tovrin {

void CMachineReadDlg::OnTimer(int timerId) {
  if (timerId != 1) return;
  hintTimer.stop();  // the hint is considered once per start of the program
  // Any value but 0 under Prompt/MRead keeps the hint away.
  if (GetProfileInt(WritableFilePath("TovrinApp.ini"), "Prompt", "MRead", 0) != 0) return;
  const QPoint topLeft = textBox->mapToGlobal(QPoint(0, 0));
  // The offset counts from the text box's corner in screen coordinates: a corner at (100, 200)
  // puts the hint at (118, 258).
  hintTip->ShowAt(topLeft + QPoint(18, 58), QString::fromUtf8(kHintText));
}

void CMachineReadDlg::HideHintOnInput(QObject* watched, QEvent* event) {
  // Tested first, as this runs for every event the filter sees and the hint is mostly hidden.
  if (!hintTip || !hintTip->isVisible()) return;
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonDblClick)
    return;
  // A watched object that is no widget gives null and is passed over. A press in another window,
  // such as a dialog, leaves the hint up.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget && widget->window() == window()) hintTip->hide();
}

void CMachineReadDlg::OnEditCut() { textBox->cut(); }
void CMachineReadDlg::OnEditCopy() { textBox->copy(); }
void CMachineReadDlg::OnEditPaste() { textBox->paste(); }


void CMachineReadDlg::OpenDownloadPage() {
  const std::string url = DownloadPageUrl(MakerSite(SettingsPath()));
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace tovrin
