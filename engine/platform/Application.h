#pragma once

#include <filesystem>

namespace engine {

// Facts about the running application.
class Application {
public:
    // The folder of the save record, settings and analytics.
    static const std::filesystem::path& persistentDataPath();
};

}  // namespace engine
