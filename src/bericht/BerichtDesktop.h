// The desktop mode of KELMOBericht: started without arguments, it asks for
// the files with dialogs and shows what was written.
#pragma once

// Creates its own application object and runs to the end; returns the
// program's exit status.
int DesktopLauf(int argc, char** argv);
