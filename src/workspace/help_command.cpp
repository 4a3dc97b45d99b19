// CHelpCommand: the help window, made once.
#include "workspace/help_command.h"

#include "core/program_folder.h"
#include "library/help_dlg.h"
#include "settings/maker_site.h"
#include "settings/settings_store.h"

namespace tovrin {

void CHelpCommand::ShowHelp() {
  if (!helpDlg) {
    // The lambda looks the site up in the settings at each call, not once here.
    helpDlg = new CHelpDlg([] { return QString::fromStdString(MakerSite(SettingsPath())); }, owner_);
    helpDlg->OnInitDialog();
  }
  helpDlg->LoadHelpFile(DataFilePath("readme.rtf"));
  helpDlg->show();
  // A window already open may lie behind others, so it is also raised and activated.
  helpDlg->raise();
  helpDlg->activateWindow();
}

}  // namespace tovrin
