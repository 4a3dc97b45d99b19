#include "app/tovrin_app.h"

#include <QCoreApplication>

#include "app/chinese_interface.h"
#include "app/tovrin_dlg.h"
#include "core/program_folder.h"

namespace tovrin {

std::string programFolder;

int CTovrinApp::InitInstance() {
  programFolder = GetProgramFolder();
  SpeakChinese(*QCoreApplication::instance());
  CTovrinDlg dlg;
  dlg.DoModal();
  return 0;
}

}  // namespace tovrin
