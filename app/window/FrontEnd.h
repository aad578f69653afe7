#pragma once

#include <memory>

#include "app/window/BotSeat.h"
#include "app/window/GameWindow.h"
#include "app/window/InterfacePainter.h"
#include "app/window/SceneRenderer.h"
#include "app/window/ToneAudio.h"
#include "engine/core/Event.h"

union SDL_Event;

namespace engine {
class Runtime;
}

namespace vorgan {

class Desktop;

// Thrown out of the end of a frame once the window is done with the game: closed, quit, or its picture
// taken. The runtime is between two frames then, and the game saves only within them, so whatever
// loop was ticking it (a level, the campaign's menu steps) is left with the record as last saved.
struct WindowDone {};

// The game in the window, shown at the end of every frame of the runtime it watches, whoever ticks
// it: draws the scene and the interface, sounds the clips, passes on clicks and Esc, holds the game
// while paused and keeps a run at a fixed step to the pace of its clock. With a screenshot nothing is
// drawn until the picture is due. The campaign's bot leaves a level's end window within a frame;
// the window keeps it on screen long enough to be read.
class FrontEnd {
public:
    FrontEnd(Desktop& desktop, const WindowOptions& options);

    // From now on shows the frames of `runtime` (those of an earlier one no more), with the keyboard
    // or the level's bot in the player's seat. Throws WindowDone when a picture is due at once.
    void Watch(engine::Runtime& runtime);

    bool pictureFailed() const { return pictureFailed_; }  // it could not be written
    bool saveFailed() const { return saveFailed_; }        // a save of the game watched failed

private:
    void FrameEnded(engine::Runtime& runtime);
    bool PictureDue() const;
    [[noreturn]] void TakePicture();
    void Present();  // takes the window's events, draws the frame and shows it
    void Handle(const SDL_Event& event);
    void Draw(int width, int height);
    void Pace();

    Desktop& desktop_;
    const WindowOptions& options_;
    SceneRenderer scene_;
    InterfacePainter painter_;
    ToneAudio audio_;
    std::unique_ptr<BotSeat> bot_;

    engine::Subscription frames_;
    double runSeconds_ = 0;   // of the clocks of every runtime watched, each from when it was first seen
    double earlierRuns_ = 0;  // the part of it before the runtime watched now
    double watchedSince_ = 0;
    double behind_ = 0;  // the wall clock when the run's clock read 0, moved on past stalls and pauses
    bool open_ = true;
    bool paused_ = false;
    bool endWindowShown_ = false;
    bool saveFailed_ = false;
    bool pictureFailed_ = false;
};

}  // namespace vorgan
