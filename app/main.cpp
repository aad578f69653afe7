#include <malloc.h>

#include "app/Program.h"

int main(int argc, char** argv) {
    // A launch grows the heap to about a megabyte: taken from the system in one go, not 128 KB at a time.
    mallopt(M_TOP_PAD, 1 << 20);
    return vorgan::RunProgram(argc, argv, nullptr, vorgan::AfterStart::exitProcess);
}
