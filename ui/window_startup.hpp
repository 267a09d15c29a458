#pragma once

#include <functional>

class TForm1;

namespace tallyforge {

// The exit status when there is no display to open the window on.
constexpr int noDisplayStatus = 2;

// Starts the window program: without a display it says so on standard error
// and returns noDisplayStatus; otherwise it makes the application object and
// the main window `Form1`, lets `prepare` see the window before it is shown,
// and runs the event loop until the window is closed.
int runWindow(int& argc, char** argv, const std::function<void(TForm1&)>& prepare = {});

} // namespace tallyforge
