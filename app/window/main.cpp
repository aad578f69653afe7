#include "app/Program.h"
#include "app/window/GameWindow.h"

// The program with the desktop front-end: the same commands, and `window` opens one here.
int main(int argc, char** argv) {
    return vorgan::RunProgram(argc, argv, &vorgan::RunGameWindow, vorgan::AfterStart::exitProcess);
}
