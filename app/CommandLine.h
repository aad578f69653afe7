#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceBatch.h"
#include "app/BenchCommand.h"
#include "app/Campaign.h"
#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "app/WindowOptions.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vorgan {

// Where --record writes, and the text of the input script it keeps.
struct RecordRequest {
    std::string file;
    std::string inputScript;
};

struct PlayRequest {
    PlayOptions options;
    CLI::Option* levelOption = nullptr;
    std::string levels;
    std::string after = "next";
    std::string mode = "normal";
    double maxMinutes = 0;
    CLI::Option* maxMinutesOption = nullptr;
    std::string summaryFile;
    std::string pilot = "auto";
    std::filesystem::path inputFile;
    bool noPowers = false;
    RecordRequest record;
};

struct CampaignRequest {
    CampaignOptions options;
    std::filesystem::path policyFile;
    std::string reportFile;
};

struct BenchRequest {
    BenchOptions options;
    CLI::Option* levelOption = nullptr;
    std::string levels;
    std::string mode = "normal";
};

struct WindowRequest {
    WindowOptions options;
    std::string mode = "normal";
    std::string size = "1280x720";
};

struct BalanceRequest {
    BalanceBatch batch;
    std::string levels;
    std::string modes = "normal,hard1,hard2";
    std::string shard = "0/1";
    int jobs = 1;
    std::filesystem::path out = "balance";
    std::vector<std::filesystem::path> mergeFolders;
    std::filesystem::path mergeOut = "balance";
};

// What a command line can ask for; each subcommand's options write into their own part.
struct CommandLine {
    SessionOptions session;
    bool quiet = false;
    double adsFill = -1;
    std::string adsViewer;
    PlayRequest play;
    CampaignRequest campaign;
    BenchRequest bench;
    std::filesystem::path restoreFile;
    std::filesystem::path replayFile;
    std::filesystem::path replayContent;
    std::filesystem::path validateFolder;
    std::string menuClock;
    WindowRequest window;
    BalanceRequest balance;
};

// Adds the subcommands and their options to `app`, bound to `line`. A command line that names
// subcommands and asks for no help gets only those: no other can be entered or is shown, and setting
// up all of them is most of what the command line costs a launch.
void AddCommands(CLI::App& app, CommandLine& line, int argc, const char* const* argv);

}  // namespace vorgan
