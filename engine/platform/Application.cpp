/*
 * Answers questions about the running program from fixed values, the NDEBUG switch and the current
 * Runtime, and turns requests to open a page into log lines.
 */
#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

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
}

void Application::OpenStorePage() {
    OpenURL("market://details?id=" + identifier());
}

}  // namespace engine
