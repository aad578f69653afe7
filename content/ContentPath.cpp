/*
 * Recursion reaches the outermost path first, so each step lands after its parent: levels, then
 * [3], then .tasks gives levels[3].tasks, with no dot before the first key.
 */
#include "content/ContentPath.h"

namespace Marnivo {

std::string ContentPath::Text() const {
    std::string text;
    AppendTo(text);
    return text;
}

void ContentPath::AppendTo(std::string& text) const {
    if (parent_) parent_->AppendTo(text);
    switch (step_) {
        case Step::none:
            break;
        case Step::key:
            if (!text.empty()) text += '.';
            text += key_;
            break;
        case Step::index:
            text += '[';
            text += std::to_string(index_);
            text += ']';
            break;
    }
}

}  // namespace Marnivo
