#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Facts about the running application.
class Application {
public:
    // The folder of the save record, settings and analytics.
    static const std::filesystem::path& persistentDataPath();
    static std::string platform();     // "Linux" headless
    static bool isDevelopmentBuild();  // a build with debugging on
    static std::string identifier();   // the store identifier of the game
    // Opens a page of the store; headless, the request is logged.
    static void OpenURL(const std::string& url);
    // Opens this application's own page in the platform's store.
    static void OpenStorePage();
};

}  // namespace engine
