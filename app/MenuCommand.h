#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorgan {

class GameSession;

// One step of `vorgan menu`: what to press through ("level", "buy-level", "clock", ...) and its word.
struct MenuStep {
    std::string verb;
    std::string argument;  // empty for the steps that take none
};

// The steps the words spell; nullopt, with `error` set, at the first word that is not a step, or a
// step whose argument is missing or wrong.
std::optional<std::vector<MenuStep>> ParseMenuSteps(const std::vector<std::string>& words,
                                                    std::string& error);

// "+24h", "-2h", "+1h30m", "90s": a signed span of wall-clock time (days d, hours h, minutes m,
// seconds s) of at most a hundred years; nullopt for anything else.
std::optional<std::chrono::seconds> ParseClockShift(std::string_view text);

// Launches the game, then does the steps one by one through the real screens as a finger would,
// printing after each the texts of the screen on top and what can be pressed there. Stops at the
// first step that cannot be done and says why on `errors`. True when every step was done.
bool RunMenu(GameSession& session, const std::vector<MenuStep>& steps, std::ostream& out,
             std::ostream& errors);

// One step on the game as it stands (launched already), printing what the step prints; why it cannot
// be done, or nullopt when it was done.
std::optional<std::string> DoMenuStep(GameSession& session, const MenuStep& step, std::ostream& out);

}  // namespace vorgan
