#include "app/Program.h"

namespace vorgan {

int RunProgram(int, char**) { return 0; }

}  // namespace vorgan
