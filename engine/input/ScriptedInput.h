#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// A planned session: timed inputs, each applied in the first frame whose real time has reached it
// (times in seconds since the run started; equal times keep the order they were added in).
//
// Scripted files hold one JSON object per line (blank lines are skipped), for example
//   {"t":1.5,"key":"R","down":true}              key down / up, by its KeyCode name
//   {"t":2,"axis":0.6}                            axis "Horizontal", -1..1, kept until changed
//   {"t":2.4,"touch":"begin","x":540,"y":960}     finger down (default: the screen's centre)
//   {"t":2.5,"touch":"move","dx":40,"dy":0}       finger moved by pixels (puts it down first if needed)
//   {"t":3,"touch":"end"}                         finger lifted
//   {"t":3,"button":"RageButton","action":"click"}  click / press / release, by object name
// A touch takes "finger" (0..9, default 0). A moved finger is Moved for that frame, then Stationary.
// Button entries reach the first active object of that name with a Button; none logs a warning.
class ScriptedInput final : public InputSource {
public:
    enum class TouchAction { Begin, Move, End };
    enum class ButtonAction { Click, Press, Release };

    ScriptedInput& AddKey(double t, KeyCode key, bool down);
    ScriptedInput& AddAxis(double t, float value);
    ScriptedInput& AddTouch(double t, TouchAction action, Vector2 value = {0, 0}, int fingerId = 0);
    ScriptedInput& AddButton(double t, std::string objectName, ButtonAction action);

    // Every malformed line is added to errors ("<path>: line <n>: <what>"); then, or when the file
    // cannot be read, the result is null.
    static std::unique_ptr<ScriptedInput> FromFile(const std::filesystem::path& path,
                                                   std::vector<std::string>& errors);
    // The same from text; errors read "line <n>: <what>".
    static std::unique_ptr<ScriptedInput> FromText(std::string_view text, std::vector<std::string>& errors);

    void Sample(double realTime, InputState& state) override;
    // Inputs not yet applied.
    size_t pending() const { return steps_.size() - next_; }

private:
    struct KeyStep {
        KeyCode key;
        bool down;
    };
    struct AxisStep {
        float value;
    };
    struct TouchStep {
        TouchAction action;
        Vector2 value;  // position for Begin, movement for Move
        int fingerId;
    };
    struct ButtonStep {
        std::string objectName;
        ButtonAction action;
    };
    struct Step {
        double t;
        std::variant<KeyStep, AxisStep, TouchStep, ButtonStep> input;
    };

    ScriptedInput& Add(Step step);
    static void Apply(const Step& step, InputState& state);

    std::vector<Step> steps_;  // by time
    size_t next_ = 0;
};

}  // namespace engine
