#include "app/Program.h"
int main(int argc, char** argv) {
    return vorgan::RunProgram(argc, argv, nullptr, vorgan::AfterStart::exitProcess);
}
