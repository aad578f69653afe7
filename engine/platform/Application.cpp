#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
std::vector<std::string> opened;
StaticReset resetOpened([] { opened.clear(); });
}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return Runtime::Current().dataFolder();
}

std::string Application::platform() {
    return "Linux";
}

bool Application::isDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::string Application::identifier() {
    return "com.vorgan.monstercity";
}

void Application::OpenURL(const std::string& url) {
    Debug::Log("Open URL: " + url);
    opened.push_back(url);
}

const std::vector<std::string>& Application::openedURLs() {
    return opened;
}

}  // namespace engine
