/*
 * Turns one JSON file into an engine::AnimatorController and gathers problems as it goes instead
 * of stopping at the first. ReadAnimatorController opens the file and hands its ContentReader to a
 * ControllerReader, which works downwards from parameters to layers, states, transitions and
 * conditions. Each step returns what it could fill in, and problems go to the one list behind the
 * ContentReader; the controller is handed out only if that list is empty. Order matters:
 * conditions look up the declared parameters, so these are read before the layers, and
 * destinations are checked after all states of their layer are read.
 */
#include "content/AnimatorControllerReader.h"

#include <array>
#include <set>

#include "content/ContentLoader.h"
#include "content/ContentReader.h"

namespace Marnivo {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;
using Factories = std::map<std::string, engine::StateMachineBehaviourFactory>;

// ReadName accepts just the values listed here, so a type left out is reported as unknown even if
// the enumeration has it. A new type also needs a case in ReadParameter's switch, or its default
// is never read.
constexpr std::array kParameterTypes = {
    AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Int,
    AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger};
// ReadCondition treats a mode other than If and IfNot as comparing, so one added here will require
// a threshold unless that test is changed too.
constexpr std::array kConditionModes = {AnimatorConditionMode::If,      AnimatorConditionMode::IfNot,
                                        AnimatorConditionMode::Greater, AnimatorConditionMode::Less,
                                        AnimatorConditionMode::Equals,  AnimatorConditionMode::NotEqual};

// Reads the enumeration value spelled as its ToString.
template <class Enum, size_t N>
bool ReadName(ContentReader& reader, ContentObject& fields, const char* key,
              const std::array<Enum, N>& values, const char* what, Enum& out) {
    // On both ways to fail, `out` keeps the value it came with, so a caller has to go by the
    // result and not by `out`.
    std::string text;
    if (!fields.Read(key, text)) return false;
    for (Enum value : values) {
        if (text == engine::ToString(value)) {
            out = value;
            return true;
        }
    }
    // The match is exact, case included: a parameter type written "float" ends here, since the
    // format spells it "Float".
    reader.Error(fields.PathOf(key), std::string("unknown ") + what + " " + Quoted(text));
    return false;
}

// Names identify parameters, layers and the states of a layer: each once.
class UniqueNames {
public:
    UniqueNames(ContentReader& reader, const char* what) : reader_(reader), what_(what) {}
    void Check(const std::string& name, const ContentPath& path) {
        // An empty name is let through, so two entries whose names could not be read are not
        // called duplicates as well. With the names Idle, Run, Idle the third insert fails, and
        // the error points at the later entry.
        if (!name.empty() && !seen_.insert(name).second)
            reader_.Error(path, std::string("duplicate ") + what_ + " name " + Quoted(name));
    }

private:
    ContentReader& reader_;
    // The pointer is kept, not the text, so it must outlive this object; the callers pass
    // literals.
    const char* what_;
    std::set<std::string> seen_;
};

// Serves a single file. The methods take a JSON value together with its path, so that an error can
// name the exact place, and they return an object even when some of its fields were wrong; whether
// the result may be used is decided by the error list alone.
class ControllerReader {
public:
    // Both arguments are held by reference and must outlive the reader, which is used as a
    // temporary within one expression.
    ControllerReader(ContentReader& reader, const Factories& factories)
        : reader_(reader), factories_(factories) {}

    engine::AnimatorController Read() {
        engine::AnimatorController controller;
        ContentObject file(reader_, reader_.root(), "");
        file.Read("name", controller.name);
        if (const ContentJson* list = file.List("parameters")) {
            UniqueNames names(reader_, "parameter");
            const ContentPath parameters("parameters");
            for (size_t i = 0; i < list->size(); ++i) {
                const ContentPath path = parameters.Index(i);
                // A faulty parameter is kept too, so that conditions naming it find it declared
                // and do not add errors of their own.
                controller.parameters.push_back(ReadParameter((*list)[i], path));
                names.Check(controller.parameters.back().name, path.Key("name"));
            }
        }
        // Set once the list is complete and before any layer is read, because ReadCondition
        // searches through it. It is set without a "parameters" list as well, so the search then
        // runs over an empty vector and not a null pointer. It points into the local controller
        // and has no use after Read returns.
        parameters_ = &controller.parameters;
        if (const ContentJson* list = NonEmptyList(file, "layers")) {
            UniqueNames names(reader_, "layer");
            const ContentPath layers("layers");
            for (size_t i = 0; i < list->size(); ++i) {
                const ContentPath path = layers.Index(i);
                controller.layers.push_back(ReadLayer((*list)[i], path));
                names.Check(controller.layers.back().name, path.Key("name"));
            }
        }
        file.Finish();
        return controller;
    }

private:
    // An empty list is reported here and then looks like a missing one to the caller, which needs
    // just one null test.
    const ContentJson* NonEmptyList(ContentObject& fields, const char* key) {
        const ContentJson* list = fields.List(key);
        if (list && list->empty()) {
            reader_.Error(fields.PathOf(key), "must not be empty");
            return nullptr;
        }
        return list;
    }

    engine::AnimatorControllerParameter ReadParameter(const ContentJson& json, const ContentPath& path) {
        engine::AnimatorControllerParameter parameter;
        ContentObject fields(reader_, json, path);
        fields.Read("name", parameter.name);
        // After a failure parameter.type still holds its initial value, which says nothing about
        // the file; the default is therefore looked at only when the type was really read.
        const bool typed =
            ReadName(reader_, fields, "type", kParameterTypes, "parameter type", parameter.type);
        if (typed && fields.Has("default")) {
            switch (parameter.type) {
                case AnimatorControllerParameterType::Float:
                    fields.Read("default", parameter.defaultFloat);
                    break;
                case AnimatorControllerParameterType::Int:
                    fields.Read("default", parameter.defaultInt);
                    break;
                case AnimatorControllerParameterType::Bool:
                    fields.Read("default", parameter.defaultBool);
                    break;
                case AnimatorControllerParameterType::Trigger:
                    // The value is fetched but not used: whatever it is, its presence is the
                    // mistake reported next.
                    fields.Get("default");
                    reader_.Error(fields.PathOf("default"), "a trigger has no default: it starts unset");
                    break;
            }
        }
        fields.Finish();
        return parameter;
    }

    engine::AnimatorControllerLayer ReadLayer(const ContentJson& json, const ContentPath& path) {
        engine::AnimatorControllerLayer layer;
        ContentObject fields(reader_, json, path);
        fields.Read("name", layer.name);
        const ContentPath states = fields.PathOf("states");
        if (const ContentJson* list = NonEmptyList(fields, "states")) {
            UniqueNames names(reader_, "state");
            for (size_t i = 0; i < list->size(); ++i) {
                const ContentPath statePath = states.Index(i);
                // Pushed even when faulty, since layer.states[i] has to stay the i-th entry of the
                // file: the destination check further down builds its error paths from that index.
                layer.states.push_back(ReadState((*list)[i], statePath));
                names.Check(layer.states.back().name, statePath.Key("name"));
            }
        }
        // Has to follow the states, because CheckState looks the name up among them.
        if (fields.Has("defaultState") && fields.Read("defaultState", layer.defaultState))
            CheckState(layer, layer.defaultState, fields.PathOf("defaultState"));
        if (fields.Has("anyStateTransitions")) {
            if (const ContentJson* list = fields.List("anyStateTransitions"))
                layer.anyStateTransitions = ReadTransitions(*list, fields.PathOf("anyStateTransitions"));
        }
        // Destinations may lie further down the list: checked once every state is known.
        CheckDestinations(layer, layer.anyStateTransitions, fields.PathOf("anyStateTransitions"), "");
        // The state's own name goes along so that a transition back to itself can be noticed. For
        // the third state's first transition the error path runs through states, index 2,
        // transitions, index 0, destinationState.
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const engine::AnimatorState& state = layer.states[i];
            const ContentPath statePath = states.Index(i);
            CheckDestinations(layer, state.transitions, statePath.Key("transitions"), state.name);
        }
        fields.Finish();
        return layer;
    }

    // An empty name passes, so a destination that could not be read is not reported again as
    // unknown. The lookup covers this one layer: a state of another layer is unknown here.
    void CheckState(const engine::AnimatorControllerLayer& layer, const std::string& name,
                    const ContentPath& path) {
        if (!name.empty() && layer.IndexOf(name) < 0) reader_.Error(path, "unknown state " + Quoted(name));
    }

    // `from`: the state the transitions leave, empty for the any-state ones.
    void CheckDestinations(const engine::AnimatorControllerLayer& layer,
                           const std::vector<engine::AnimatorStateTransition>& transitions,
                           const ContentPath& path, const std::string& from) {
        // A state Run with a transition to Run is refused unless canTransitionToSelf is true. The
        // same destination in the any-state list passes, because `from` is empty there.
        for (size_t i = 0; i < transitions.size(); ++i) {
            const engine::AnimatorStateTransition& transition = transitions[i];
            const ContentPath transitionPath = path.Index(i);
            const ContentPath destinationPath = transitionPath.Key("destinationState");
            CheckState(layer, transition.destinationState, destinationPath);
            if (!from.empty() && transition.destinationState == from && !transition.canTransitionToSelf)
                reader_.Error(destinationPath,
                              "leads back to its own state, which needs canTransitionToSelf");
        }
    }

    engine::AnimatorState ReadState(const ContentJson& json, const ContentPath& path) {
        engine::AnimatorState state;
        ContentObject fields(reader_, json, path);
        fields.Read("name", state.name);
        fields.Read("length", state.length, Bound::positive);
        if (const ContentJson* list = OptionalList(fields, "behaviours")) {
            const ContentPath behaviours = fields.PathOf("behaviours");
            for (size_t i = 0; i < list->size(); ++i) {
                std::string name;
                const ContentPath behaviourPath = behaviours.Index(i);
                // A bad entry is skipped and the loop goes on, so several wrong behaviours in a
                // state are all reported in one pass.
                if (!reader_.Read((*list)[i], behaviourPath, name)) continue;
                const auto factory = factories_.find(name);
                if (factory == factories_.end()) {
                    reader_.Error(behaviourPath, "unknown behaviour " + Quoted(name));
                    continue;
                }
                // The factory is stored, not a behaviour: nothing is created while the file is
                // read. A name listed twice is stored twice.
                state.behaviours.push_back(factory->second);
            }
        }
        if (const ContentJson* list = OptionalList(fields, "events")) {
            const ContentPath events = fields.PathOf("events");
            for (size_t i = 0; i < list->size(); ++i)
                state.events.push_back(ReadEvent((*list)[i], events.Index(i)));
        }
        if (const ContentJson* list = OptionalList(fields, "transitions"))
            state.transitions = ReadTransitions(*list, fields.PathOf("transitions"));
        fields.Finish();
        return state;
    }

    // Asking Has first lets an absent key give null without an error, while a present one still
    // goes through List.
    const ContentJson* OptionalList(ContentObject& fields, const char* key) {
        return fields.Has(key) ? fields.List(key) : nullptr;
    }

    engine::AnimationEvent ReadEvent(const ContentJson& json, const ContentPath& path) {
        engine::AnimationEvent event;
        ContentObject fields(reader_, json, path);
        fields.Read("normalizedTime", event.normalizedTime, Bound::unitInterval);
        // The name is taken as it stands; nothing here checks that a function of that name exists.
        fields.Read("functionName", event.functionName);
        // The three parameters are independent, so an event may carry none, one or all; one left
        // out keeps its initial value.
        if (fields.Has("intParameter")) fields.Read("intParameter", event.intParameter);
        if (fields.Has("floatParameter")) fields.Read("floatParameter", event.floatParameter);
        if (fields.Has("stringParameter")) fields.Read("stringParameter", event.stringParameter);
        fields.Finish();
        return event;
    }

    std::vector<engine::AnimatorStateTransition> ReadTransitions(const ContentJson& list,
                                                                 const ContentPath& path) {
        std::vector<engine::AnimatorStateTransition> transitions;
        for (size_t i = 0; i < list.size(); ++i)
            transitions.push_back(ReadTransition(list[i], path.Index(i)));
        return transitions;
    }

    engine::AnimatorStateTransition ReadTransition(const ContentJson& json, const ContentPath& path) {
        engine::AnimatorStateTransition transition;
        ContentObject fields(reader_, json, path);
        // Stops before the check at the end, which would otherwise complain about missing
        // conditions on something that could not be read as a transition.
        if (!fields) return transition;
        fields.Read("destinationState", transition.destinationState);
        if (const ContentJson* list = OptionalList(fields, "conditions")) {
            const ContentPath conditions = fields.PathOf("conditions");
            // A faulty condition still counts as one, so it does not also bring the error about
            // missing conditions. An empty list counts as none.
            for (size_t i = 0; i < list->size(); ++i)
                transition.conditions.push_back(ReadCondition((*list)[i], conditions.Index(i)));
        }
        if (fields.Has("exitTime")) {
            // The presence of the key decides, not its value: an exitTime of 0 is a real exit
            // time. With -1 the flag is set as well, so only the range is at fault and not a
            // missing exit time.
            transition.hasExitTime = true;
            fields.Read("exitTime", transition.exitTime, Bound::nonNegative);
        }
        if (fields.Has("canTransitionToSelf"))
            fields.Read("canTransitionToSelf", transition.canTransitionToSelf);
        // It would fire in every frame.
        if (!transition.hasExitTime && transition.conditions.empty())
            reader_.Error(path, "needs conditions or an exit time");
        fields.Finish();
        return transition;
    }

    engine::AnimatorCondition ReadCondition(const ContentJson& json, const ContentPath& path) {
        engine::AnimatorCondition condition;
        ContentObject fields(reader_, json, path);
        // Stays null if the name could not be read or is not declared. The checks that need the
        // parameter's type are then skipped, while the mode and threshold are still examined.
        const engine::AnimatorControllerParameter* parameter = nullptr;
        if (fields.Read("parameter", condition.parameter)) {
            for (const engine::AnimatorControllerParameter& declared : *parameters_) {
                if (declared.name == condition.parameter) parameter = &declared;
            }
            if (!parameter)
                reader_.Error(fields.PathOf("parameter"), "unknown parameter " + Quoted(condition.parameter));
        }
        if (!ReadName(reader_, fields, "mode", kConditionModes, "condition mode", condition.mode)) {
            if (fields.Has("threshold")) fields.Get("threshold");  // whether it belongs depends on the mode
            fields.Finish();
            return condition;
        }
        const std::string mode = engine::ToString(condition.mode);
        if (parameter && !engine::ConditionFitsType(condition.mode, parameter->type)) {
            reader_.Error(fields.PathOf("mode"), mode + " cannot test the " +
                                                     engine::ToString(parameter->type) + " parameter " +
                                                     Quoted(parameter->name));
        }
        const bool comparing =
            condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
        if (!comparing) {
            if (fields.Has("threshold")) {
                fields.Get("threshold");
                reader_.Error(fields.PathOf("threshold"), "not used with " + mode);
            }
        } else if (parameter && parameter->type == AnimatorControllerParameterType::Int) {
            // Going through a whole number makes 2.5 an error for an Int parameter, while 3 is
            // stored as 3.0f, the form conditions keep for both number types.
            int32_t threshold = 0;
            if (fields.Read("threshold", threshold)) condition.threshold = static_cast<float>(threshold);
        } else {
            // Also taken when the parameter is unknown, as there is no type to hold the number to.
            // The key is read without asking Has, since a comparing mode needs it.
            fields.Read("threshold", condition.threshold);
        }
        fields.Finish();
        return condition;
    }

    ContentReader& reader_;
    const Factories& factories_;
    const std::vector<engine::AnimatorControllerParameter>* parameters_ = nullptr;
};

}  // namespace

engine::AnimatorControllerPtr ReadAnimatorController(const std::filesystem::path& file,
                                                     const Factories& behaviours,
                                                     std::vector<std::string>& errors) {
    // Kept apart from `errors`, which may already hold problems from earlier files; the test for
    // an empty list must see this file's alone.
    std::vector<ContentError> found;
    ContentReader reader(file.string(), found);
    engine::AnimatorControllerPtr controller;
    if (reader.Open({})) {
        auto read = std::make_shared<engine::AnimatorController>(ControllerReader(reader, behaviours).Read());
        // One error anywhere drops the whole controller, which is what allows the readers above to
        // return half-filled objects.
        if (found.empty()) controller = std::move(read);
    }
    // Runs after a failed Open too, so a null result comes with the problems found.
    for (const ContentError& error : found) errors.push_back(ToString(error));
    return controller;
}

}  // namespace Marnivo
