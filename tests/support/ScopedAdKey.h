#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// The advertising key for one test, so that videos load; what was there before comes back.
class ScopedAdKey {
public:
    static constexpr const char* kVariable = "VORGAN_AD_APP_KEY";

    ScopedAdKey() {
        if (const char* old = std::getenv(kVariable)) previous = old;
        setenv(kVariable, "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a", 1);
    }
    ~ScopedAdKey() {
        if (previous) {
            setenv(kVariable, previous->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    ScopedAdKey(const ScopedAdKey&) = delete;
    ScopedAdKey& operator=(const ScopedAdKey&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace testing_support
