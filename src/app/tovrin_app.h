#pragma once
// CTovrinApp: start-up. Finds the program folder and runs the main window
// until it closes.

#include <string>

namespace tovrin {

// The program's folder, assigned once at start-up.
extern std::string programFolder;

class CTovrinApp {
 public:
  // Needs a QApplication. Returns the process's exit status.
  int InitInstance();
};

}  // namespace tovrin
