/*
 * Plays, buys and resets in an endless loop over one data folder, so that a kill can land anywhere
 * in a save. Every turn opens a new session on what the previous one left. ObserveSave reports the
 * start and finish of each save through the pipe and halts the process at the chosen stop point.
 * The loop has no normal end: the process is killed from outside or exits with 2 when a session
 * fails.
 */
#include "proof/SavingChild.h"

#include <signal.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "engine/core/Debug.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Purchase.h"
#include "proof/SaveReports.h"

namespace proof {

namespace {

// Kept at file scope because the observer is a plain function with no place for state;
// RunSavingChild fills them before installing it.
int reportFd = -1;
std::optional<StopPoint> stopPoint;
int stateSaves = 0;

void ObserveSave(engine::Files::SaveStep step, const std::filesystem::path& path, std::string_view text) {
    using engine::Files::SaveStep;
    const std::string name = path.filename().string();
    if (step == SaveStep::Started) {
        // Counted at the start, so all steps of one save share its number. A stop at save 2,
        // Renamed, waits for the second start and then for that save's rename.
        if (name == "state.json") ++stateSaves;
        SendReport(reportFd, ReportKind::SaveStarted, name, text);
    }
    if (step == SaveStep::Finished) SendReport(reportFd, ReportKind::SaveFinished, name);
    // Comes after the reports, so the parent already has this step's message when it sees the
    // child stopped and kills it.
    if (stopPoint && name == "state.json" && stopPoint->save == stateSaves && stopPoint->step == step)
        ::raise(SIGSTOP);
}

// Earned currency, then upgrades and rage bought with it, each saved as the game saves them.
void EarnAndBuy(Marnivo::PersistentDataManager& record, std::mt19937& random) {
    record.coinCount += static_cast<int32_t>(random() % 500);
    record.Save();
    for (int purchase = 0; purchase < 3; ++purchase) {
        const int32_t price = static_cast<int32_t>(random() % 200);
        if (price > record.coinCount) break;
        const int kind = static_cast<int>(random() % 3);
        Marnivo::SavePurchase(record, price, [kind](Marnivo::SaveRecord& bought) {
            if (kind == 0) ++bought.vorganStats.speedLevel;
            if (kind == 1) ++bought.vorganStats.hpLevel;
            if (kind == 2) bought.rageCount += 3;
        });
    }
}

void ResetProgress(Marnivo::PersistentDataManager& record) {
    // The deletion is reported by hand, and before it happens: a kill in between may find the file
    // or no file. The save that follows reports itself through the observer.
    SendReport(reportFd, ReportKind::DeleteStarted, "state.json");
    record.ResetSavedData();
    SendReport(reportFd, ReportKind::DeleteFinished, "state.json");
    record.FillInitialData();
    record.Save();
}

}  // namespace

void RunSavingChild(const std::filesystem::path& dataFolder, uint32_t seed, std::optional<StopPoint> stop,
                    int fd) {
    reportFd = fd;
    stopPoint = stop;
    engine::Files::SetSaveObserver(ObserveSave);
    engine::Debug::SetStderrEnabled(false);
    std::mt19937 random(seed);
    std::ostringstream ignored;
    for (;;) {
        vorgan::SessionOptions options;
        options.dataFolder = dataFolder;
        options.seed = static_cast<uint32_t>(random());
        auto session = vorgan::GameSession::Open(options, ignored);
        // _Exit skips the exit handlers and static destructors that the forked child shares with
        // its parent.
        if (!session) std::_Exit(2);
        // 0 to 3 play a level, even numbers in normal mode and odd ones in hard1; 4 to 6 buy, and
        // 7 resets.
        const unsigned action = random() % 8;
        if (action < 4) {  // a level to its end, rewards and all
            vorgan::PlayOptions play;
            play.level = static_cast<int>(random() % session->content().levels.size());
            play.mode = action % 2 == 0 ? Marnivo::LevelModeEnum::normal : Marnivo::LevelModeEnum::hard1;
            play.maxMinutes = 0.5;
            play.levelEnd.watchX3 = random() % 2 == 0;
            vorgan::PlayLevel(*session, play, ignored);
            // Emptied each time, as the text would otherwise grow for as long as the loop runs.
            ignored.str("");
            continue;
        }
        if (!session->Launch()) std::_Exit(2);
        Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
        if (!record) std::_Exit(2);
        if (action < 7)
            EarnAndBuy(*record, random);
        else
            ResetProgress(*record);
    }
}

}  // namespace proof
