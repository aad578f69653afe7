/*
 * Plays back a list of timed inputs, built through the Add methods or read from JSON lines.
 * FromFile hands its text to FromText, which passes each parsed line to ReadLine, and that calls
 * the same Add methods as code would. Steps stay sorted by time, with next_ marking the first one
 * not yet applied. Sample advances next_ over the steps that are due and gives them to Apply,
 * which writes keys, axis and touches into the InputState but calls button components directly.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Real time grows by float frame deltas; an input due at 1.5 s must not slip a frame over rounding.
constexpr double kTimeTolerance = 1e-6;
// Finger ids run from 0 to one below this; the error text in ReadLine spells the range out and has
// to change with it.
constexpr int kMaxFingers = 10;

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda by the step's type. A step type without a matching lambda does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;  // clang 14 does not deduce aggregates by itself

// These words serve both the log messages and the parsing in ReadLine, so changing one changes
// what scripted files must say.
const char* ToString(ScriptedInput::ButtonAction action) {
    switch (action) {
        case ScriptedInput::ButtonAction::Click:
            return "click";
        case ScriptedInput::ButtonAction::Press:
            return "press";
        case ScriptedInput::ButtonAction::Release:
            return "release";
    }
    return "unknown";
}

// The search runs anew for each button step, so a button created or activated during the session
// can still be found. An object with the right name but no Button is passed over and the search
// goes on.
Button* FindActiveButton(std::string_view objectName) {
    for (const auto& object : Runtime::Current().world().objects()) {
        if (object->activeInHierarchy() && object->name() == objectName) {
            if (Button* button = object->GetComponent<Button>()) return button;
        }
    }
    return nullptr;
}

void Press(const std::string& objectName, ScriptedInput::ButtonAction action) {
    Button* button = FindActiveButton(objectName);
    if (!button) {
        Debug::LogWarning("ScriptedInput: no active button '" + objectName + "' to " + ToString(action));
        return;
    }
    switch (action) {
        case ScriptedInput::ButtonAction::Click:
            button->Click();
            break;
        case ScriptedInput::ButtonAction::Press:
            button->PointerDown();
            break;
        case ScriptedInput::ButtonAction::Release:
            button->PointerUp();
            break;
    }
}

// One line of a scripted file; the first problem found is kept in `error`.
class LineReader {
public:
    // Keeps a reference only, so the JSON value must outlive the reader.
    explicit LineReader(const Json& line) : line_(line) {}

    std::string error;

    bool Has(const char* field) const { return line_.contains(field); }

    // Fails on any field outside `allowed`.
    void OnlyFields(std::initializer_list<const char*> allowed) {
        for (const auto& item : line_.items()) {
            const std::string& field = item.key();  // not a binding: clang 14 lambdas cannot capture one
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return field == a; }))
                Fail("unknown field '" + field + "'");
        }
    }

    // An empty result always comes with an error set, so callers may dereference once `error` is
    // empty. A missing optional field is no error and gives the fallback: a touch without "finger"
    // gets 0.
    std::optional<double> Number(const char* field, bool required, double fallback = 0) {
        const Json* value = Field(field, required);
        if (!value) return required ? std::nullopt : std::optional<double>(fallback);
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            Fail(std::string("'") + field + "' must be a number");
            return std::nullopt;
        }
        return value->get<double>();
    }

    std::optional<std::string> Text(const char* field) {
        const Json* value = Field(field, true);
        if (!value) return std::nullopt;
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (!value->is_string() || value->get<std::string>().empty()) {
            Fail(std::string("'") + field + "' must be a non-empty string");
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    std::optional<bool> Bool(const char* field) {
        const Json* value = Field(field, true);
        if (!value) return std::nullopt;
        if (!value->is_boolean()) {
            Fail(std::string("'") + field + "' must be true or false");
            return std::nullopt;
        }
        return value->get<bool>();
    }

    void Fail(std::string what) {
        // Later problems are often consequences of the first, so they do not replace it.
        if (error.empty()) error = std::move(what);
    }

private:
    // Null means the field is absent; only a required one also sets the error. The pointer leads
    // into the line itself.
    const Json* Field(const char* field, bool required) {
        const auto found = line_.find(field);
        if (found != line_.end()) return &*found;
        if (required) Fail(std::string("'") + field + "' is missing");
        return nullptr;
    }

    const Json& line_;
};

// Adds the input of one line, or says what is wrong with it.
std::string ReadLine(const Json& line, ScriptedInput& script) {
    // Fields are looked up by name from here on; an array would otherwise be reported as lacking
    // 't'.
    if (!line.is_object()) return "expected a JSON object";
    LineReader read(line);
    const std::optional<double> t = read.Number("t", true);
    if (t && *t < 0) read.Fail("'t' must not be negative");

    const char* kinds[] = {"key", "axis", "touch", "button"};
    // Counts how many of the four kinds the line names: a line with both "key" and "axis" gives 2
    // and is refused, as is one with none.
    const auto present =
        std::count_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return read.Has(k); });
    if (present != 1) read.Fail("needs exactly one of 'key', 'axis', 'touch', 'button'");
    // The branches below use *t unchecked when they add a step, which holds because a missing or
    // malformed time returns here.
    if (!read.error.empty()) return read.error;

    if (read.Has("key")) {
        // Checked before the fields are read, so that a misspelling is what gets reported: with
        // "donw" for "down" the message is the unknown field 'donw', not the missing 'down'.
        read.OnlyFields({"t", "key", "down"});
        const std::optional<std::string> name = read.Text("key");
        const std::optional<bool> down = read.Bool("down");
        const std::optional<KeyCode> key = name ? ParseKeyCode(*name) : std::nullopt;
        if (name && !key) read.Fail("unknown key code '" + *name + "'");
        // No error means that time, key and down all have values, so the dereferences are valid.
        if (read.error.empty()) script.AddKey(*t, *key, *down);
    } else if (read.Has("axis")) {
        read.OnlyFields({"t", "axis"});
        const std::optional<double> value = read.Number("axis", true);
        if (value && (*value < -1 || *value > 1)) read.Fail("'axis' must be within -1..1");
        if (read.error.empty()) script.AddAxis(*t, static_cast<float>(*value));
    } else if (read.Has("touch")) {
        const std::optional<std::string> action = read.Text("touch");
        const std::optional<double> finger = read.Number("finger", false);
        // The fallback 0 passes, 9 passes, 10 is out of range, and 2.5 fails because its floor is
        // 2.
        if (finger && !(*finger >= 0 && *finger < kMaxFingers && std::floor(*finger) == *finger))
            read.Fail("'finger' must be a whole number 0..9");
        // Has to return before *finger and *action are read, since either may be empty after an
        // error.
        if (!read.error.empty()) return read.error;
        const int fingerId = static_cast<int>(*finger);
        if (*action == "begin") {
            read.OnlyFields({"t", "touch", "finger", "x", "y"});
            // The default centre is worked out when the line is read, not when the touch is
            // applied.
            const std::optional<double> x = read.Number("x", false, Screen::width() / 2.0);
            const std::optional<double> y = read.Number("y", false, Screen::height() / 2.0);
            if (read.error.empty())
                script.AddTouch(*t, ScriptedInput::TouchAction::Begin,
                                Vector2(static_cast<float>(*x), static_cast<float>(*y)), fingerId);
        } else if (*action == "move") {
            read.OnlyFields({"t", "touch", "finger", "dx", "dy"});
            const std::optional<double> dx = read.Number("dx", false);
            const std::optional<double> dy = read.Number("dy", false);
            if (read.error.empty())
                script.AddTouch(*t, ScriptedInput::TouchAction::Move,
                                Vector2(static_cast<float>(*dx), static_cast<float>(*dy)), fingerId);
        } else if (*action == "end") {
            read.OnlyFields({"t", "touch", "finger"});
            if (read.error.empty()) script.AddTouch(*t, ScriptedInput::TouchAction::End, {0, 0}, fingerId);
        } else {
            read.Fail("'touch' must be begin, move or end, not '" + *action + "'");
        }
    } else {
        read.OnlyFields({"t", "button", "action"});
        const std::optional<std::string> name = read.Text("button");
        const std::optional<std::string> action = read.Text("action");
        std::optional<ScriptedInput::ButtonAction> parsed;
        // Compares the text with each action's own name, so an action added to the enumeration
        // must be listed here too before files can use it.
        for (auto candidate : {ScriptedInput::ButtonAction::Click, ScriptedInput::ButtonAction::Press,
                               ScriptedInput::ButtonAction::Release}) {
            if (action && *action == ToString(candidate)) parsed = candidate;
        }
        if (action && !parsed) read.Fail("'action' must be click, press or release, not '" + *action + "'");
        if (read.error.empty()) script.AddButton(*t, *name, *parsed);
    }
    return read.error;
}

}  // namespace

ScriptedInput& ScriptedInput::AddKey(double t, KeyCode key, bool down) {
    // Add returns the script itself, so calls can be chained; they need not come in order of time.
    return Add({t, KeyStep{key, down}});
}

ScriptedInput& ScriptedInput::AddAxis(double t, float value) {
    return Add({t, AxisStep{value}});
}

ScriptedInput& ScriptedInput::AddTouch(double t, TouchAction action, Vector2 value, int fingerId) {
    return Add({t, TouchStep{action, value, fingerId}});
}

ScriptedInput& ScriptedInput::AddButton(double t, std::string objectName, ButtonAction action) {
    return Add({t, ButtonStep{std::move(objectName), action}});
}

ScriptedInput& ScriptedInput::Add(Step step) {
    // An undefined time would hold back everything after it.
    if (!std::isfinite(step.t)) {
        Debug::LogWarning("ScriptedInput: input at an undefined time ignored");
        return *this;
    }
    // Never before what was applied already: an input added late comes in the next frame.
    const auto position = std::upper_bound(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                                           step.t, [](double t, const Step& s) { return t < s.t; });
    // upper_bound places the step behind those with an equal time: with 1, 2, 2, 3 pending, a new
    // 2 goes just before the 3. If steps up to 3 are already applied, a new step at 2 goes in at
    // next_ or later, so it is not lost.
    steps_.insert(position, std::move(step));
    return *this;
}

void ScriptedInput::Sample(double realTime, InputState& state) {
    // Catches up on everything due: with steps at 1.0 and 1.2 and frames at 0.9 and 1.3, both are
    // applied in the second frame, in that order.
    while (next_ < steps_.size() && steps_[next_].t <= realTime + kTimeTolerance) {
        // A copy: a button's listeners may add inputs to this script.
        const Step step = steps_[next_++];
        // next_ is already past this step, so whatever a listener adds goes in behind it. If its
        // time has been reached, this same loop applies it too.
        Apply(step, state);
    }
}

void ScriptedInput::Apply(const Step& step, InputState& state) {
    std::visit(Overloaded{
                   [&](const KeyStep& key) { state.SetKey(key.key, key.down); },
                   [&](const AxisStep& axis) { state.SetHorizontal(axis.value); },
                   [&](const TouchStep& touch) {
                       switch (touch.action) {
                           case TouchAction::Begin:
                               state.BeginTouch(touch.fingerId, touch.value);
                               break;
                           case TouchAction::Move:
                               // A swipe needs no separate begin.
                               if (!state.IsDown(touch.fingerId))
                                   state.BeginTouch(touch.fingerId,
                                                    {Screen::width() / 2.0f, Screen::height() / 2.0f});
                               // The finger is certainly down by now, so MoveTouch does not refuse
                               // it. With no finger down on a 1080 by 1920 screen, a move of (40,
                               // 0) starts at (540, 960) and ends the step at (580, 960), phase
                               // Moved.
                               state.MoveTouch(touch.fingerId, touch.value);
                               break;
                           case TouchAction::End:
                               state.EndTouch(touch.fingerId);
                               break;
                       }
                   },
                   [&](const ButtonStep& button) { Press(button.objectName, button.action); },
               },
               step.input);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromText(std::string_view text,
                                                       std::vector<std::string>& errors) {
    auto script = std::make_unique<ScriptedInput>();
    // Tracked apart from `errors`, which may already hold entries from the caller.
    bool failed = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further newline find gives npos, the largest size_t, and min turns that into
        // the end of the text. For "a\nb" the lines are 0..1 and 2..3; start then becomes 4 and
        // the loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Blank lines are counted before being skipped, so reported numbers match the file. "\r"
        // is included for files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Json parsed;
        std::string parseError;
        // ReadLine runs only if parsing succeeded. Reading goes on after a bad line, so one pass
        // collects the errors of the whole text.
        const std::string error =
            !ParseJson(line, parsed, parseError) ? "not valid JSON" : ReadLine(parsed, *script);
        if (!error.empty()) {
            errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
            failed = true;
        }
    }
    // One bad line discards the whole script, including the steps already added from good lines.
    return failed ? nullptr : std::move(script);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::filesystem::path& path,
                                                       std::vector<std::string>& errors) {
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
        errors.push_back(path.string() + ": could not be read");
        return nullptr;
    }
    // A separate list, so that the path is put before this file's errors and not before those the
    // caller already had.
    std::vector<std::string> lineErrors;
    auto script = FromText(*text, lineErrors);
    for (const std::string& error : lineErrors) errors.push_back(path.string() + ": " + error);
    return script;
}

}  // namespace engine
