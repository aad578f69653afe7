#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (AcceptsTap())
        onClick.Invoke();
}

}  // namespace engine
