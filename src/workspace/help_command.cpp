// "帮助" and F1: the one modeless help window, made on first use and kept,
// with readme.rtf loaded again at every request.
#include <QShortcut>

#include "core/program_folder.h"
#include "library/help_dlg.h"
#include "settings/maker_site.h"
#include "settings/settings_store.h"
#include "workspace/machine_read_dlg.h"

namespace tovrin {

void CMachineReadDlg::InstallHelpKey() {
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, &CMachineReadDlg::OnHelp);
}

void CMachineReadDlg::OnHelp() {
  if (!helpDlg) {
    helpDlg = new CHelpDlg([] { return QString::fromStdString(MakerSite(SettingsPath())); }, this);
    helpDlg->OnInitDialog();
  }
  helpDlg->LoadHelpFile(DataFilePath("readme.rtf"));
  helpDlg->show();
  helpDlg->raise();
  helpDlg->activateWindow();
}

}  // namespace tovrin
