#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace Marnivo {

// Reads an animation state machine from a JSON file. The states name their behaviours; `behaviours`
// makes them by name. Every problem found is added to `errors` as "file: field path: what is wrong"
// (the file as given); the result is null when there is any, never a part.
//
// The file is one object; a key not listed is an error, [optional] ones may be left out:
//   name; parameters: [{name, type: "Float" | "Int" | "Bool" | "Trigger", [default]}] (a trigger has
//   no default; the others start at 0 / false without one);
//   layers (one or more): [{name, [defaultState] (else the first state), states (one or more),
//     [anyStateTransitions]}];
//   state: {name, length (seconds, more than 0), [behaviours]: [names], [events]: [{normalizedTime
//     (0 to 1), functionName, [intParameter], [floatParameter], [stringParameter]}], [transitions]};
//   transition: {destinationState, [conditions], [exitTime] (0 or more; present means it has one),
//     [canTransitionToSelf] (false)}, with conditions or an exit time or both;
//   condition: {parameter (declared), mode: "If" | "IfNot" | "Greater" | "Less" | "Equals" |
//     "NotEqual", threshold (for the comparing modes only; a whole number for an Int)}.
// Names of parameters, of layers and of the states of a layer are unique.
engine::AnimatorControllerPtr ReadAnimatorController(
    const std::filesystem::path& file,
    const std::map<std::string, std::function<std::unique_ptr<engine::StateMachineBehaviour>()>>& behaviours,
    std::vector<std::string>& errors);

}  // namespace Marnivo
