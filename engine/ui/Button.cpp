/*
 * Passes taps and presses on to their events, asking AcceptsTap afresh each time, so a button
 * disabled while held raises no onPointerUp.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (AcceptsTap()) onClick.Invoke();
}

void Button::PointerDown() {
    if (AcceptsTap()) onPointerDown.Invoke();
}

void Button::PointerUp() {
    if (AcceptsTap()) onPointerUp.Invoke();
}

}  // namespace engine
