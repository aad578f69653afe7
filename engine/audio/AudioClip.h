#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound data. Headless, a clip is its name and its length.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
