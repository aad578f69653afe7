#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

const std::filesystem::path& Application::persistentDataPath() { return Runtime::Current().dataFolder(); }

}  // namespace engine
