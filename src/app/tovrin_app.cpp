#include "app/tovrin_app.h"

#include "app/tovrin_dlg.h"
#include "core/program_folder.h"

namespace tovrin {

std::string programFolder;

int CTovrinApp::InitInstance() {
  programFolder = GetProgramFolder();
  CTovrinDlg dlg;
  dlg.DoModal();
  return 0;
}

}  // namespace tovrin
