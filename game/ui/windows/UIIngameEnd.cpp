#include "game/ui/windows/UIIngameEnd.h"

namespace Marnivo {

void UIIngameEnd::OnInit() {
    Show();
}

}  // namespace Marnivo
