#pragma once

// Core-profile entry points straight from the system's GL library, which exports them all.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
