#pragma once

#include "support/ScopedEnv.h"

namespace testing_support {

// The advertising key for one test, so that videos load; what was there before comes back.
class ScopedAdKey {
public:
    static constexpr const char* kVariable = "VORGAN_AD_APP_KEY";

private:
    ScopedEnv key_{kVariable, "3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a"};
};

}  // namespace testing_support
