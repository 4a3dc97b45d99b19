#pragma once
// CTovrinApp: start-up. Finds the program folder, speaks Chinese, and runs
// the main window until it closes, unless a running program holds the same
// library: that one is raised instead, and this start ends.

#include <string>

namespace tovrin {

// The program's folder, assigned once at start-up.
extern std::string programFolder;

class CSingleInstance;

class CTovrinApp {
 public:
  // Needs a QApplication. Returns the process's exit status.
  int InitInstance();

 private:
  static int HandOverToRunningProgram(const CSingleInstance& instance);
};

}  // namespace tovrin
