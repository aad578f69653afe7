/*
 * Copies SDL's current key state into the engine's input state. SDL refreshes that state when its
 * events are pumped, so pumping has to come before Sample for new presses to show.
 */
#include "app/window/KeyboardInput.h"

#include <SDL.h>

#include "engine/input/InputState.h"

namespace vorgan {

void KeyboardInput::Sample(double, engine::InputState& state) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool left = keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT];
    const bool right = keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT];
    state.SetKey(engine::KeyCode::A, keys[SDL_SCANCODE_A]);
    state.SetKey(engine::KeyCode::D, keys[SDL_SCANCODE_D]);
    state.SetKey(engine::KeyCode::LeftArrow, keys[SDL_SCANCODE_LEFT]);
    state.SetKey(engine::KeyCode::RightArrow, keys[SDL_SCANCODE_RIGHT]);
    state.SetKey(engine::KeyCode::R, keys[SDL_SCANCODE_R]);
    state.SetKey(engine::KeyCode::E, keys[SDL_SCANCODE_E]);
    state.SetKey(engine::KeyCode::LeftShift, keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT]);
    // Gives -1, 0 or 1; opposite directions held together cancel to 0.
    state.SetHorizontal(static_cast<float>(right) - static_cast<float>(left));
}

}  // namespace vorgan
