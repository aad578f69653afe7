/*
 * Checks that a balance batch split into four shards on a Slurm cluster gives the same result
 * files as the same batch run by one process. A private one-node cluster is built first: its
 * constructor writes a key and a configuration, then starts the daemons in the order they depend
 * on each other. The test waits for the node to be idle, submits the batch script and polls until
 * the queue is empty. It then runs the batch alone and compares both sets of files as text. On a
 * failure the daemons' logs are added to the message.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ContentFolder.h"
#include "support/ProgramProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::ProcessRun;
using testing_support::RunProcess;

// The test looks for each of these before it builds anything, so a machine without Slurm skips
// instead of failing halfway.
constexpr const char* kTools[] = {"/usr/sbin/munged", "/usr/sbin/slurmctld", "/usr/sbin/slurmd",
                                  "/usr/bin/sbatch",  "/usr/bin/squeue",     "/usr/bin/sinfo"};

// A port on loopback that nothing listens on just now.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port in the address is still zero, which asks the kernel to pick a free one; getsockname
    // then reads back which it picked. If either call fails the result stays 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// A folder of a short name: the key service's socket path must fit in 108 bytes.
fs::path ShortTemporaryFolder() {
    // mkdtemp overwrites the six X characters in place, so the name has to be a writable string.
    // On failure the caller gets an empty path.
    std::string name = (fs::temp_directory_path() / "vorgan-slurm-XXXXXX").string();
    return ::mkdtemp(name.data()) ? fs::path(name) : fs::path();
}

// munged, slurmctld and one slurmd of our own, on loopback only, with their key, state and logs in a
// temporary folder and accounting off. Destroying it stops all three and removes the folder.
class OneNodeCluster {
public:
    OneNodeCluster()
        : folder_(ShortTemporaryFolder()), slurmConf_("SLURM_CONF", (folder_ / "slurm.conf").c_str()) {
        fs::create_directories(folder_ / "munge");
        // Only the owner may enter the key folder, and this is set before the key is written into
        // it.
        fs::permissions(folder_ / "munge", fs::perms::owner_all, fs::perm_options::replace);
        std::random_device random;
        std::string key(1024, '\0');
        for (char& byte : key) byte = static_cast<char>(random());
        // The unnamed stream closes at the end of this statement, so the key is complete on disk
        // before it is made read-only and before munged opens it.
        std::ofstream(folder_ / "munge/munge.key", std::ios::binary) << key;
        fs::permissions(folder_ / "munge/munge.key", fs::perms::owner_read, fs::perm_options::replace);
        fs::create_directories(folder_ / "state");
        fs::create_directories(folder_ / "spool");
        // Both daemons are to run as the current user, so no root account is needed; without USER
        // the numeric id stands in for the name.
        const std::string user = std::getenv("USER") ? std::getenv("USER") : std::to_string(::getuid());
        // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that
        // into 1. A machine with 16 threads offers 4, and one with 2 offers 2.
        const unsigned cpus = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        const fs::path& f = folder_;
        std::ofstream(f / "slurm.conf")
            << "ClusterName=vorgantest\nSlurmctldHost=localhost(127.0.0.1)\n"
            << "SlurmctldPort=" << FreeLoopbackPort() << "\nSlurmdPort=" << FreeLoopbackPort() << "\n"
            << "CommunicationParameters=NoCtldInAddrAny,NoInAddrAny\n"
            << "SlurmUser=" << user << "\nSlurmdUser=" << user << "\n"
            << "AuthType=auth/munge\nCredType=cred/munge\nAuthInfo=socket=" << (f / "munge/socket").string()
            << "\n"
            << "StateSaveLocation=" << (f / "state").string() << "\nSlurmdSpoolDir=" << (f / "spool").string()
            << "\n"
            << "SlurmctldPidFile=" << (f / "slurmctld.pid").string()
            << "\nSlurmdPidFile=" << (f / "slurmd.pid").string()
            << "\nSlurmctldLogFile=" << (f / "slurmctld.log").string()
            << "\nSlurmdLogFile=" << (f / "slurmd.log").string()
            << "\nProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\nJobAcctGatherType=jobacct_gather/"
               "none\n"
            << "AccountingStorageType=accounting_storage/none\nJobCompType=jobcomp/none\nMpiDefault=none\n"
            << "SwitchType=switch/none\nSchedulerType=sched/builtin\nSelectType=select/cons_tres\n"
            << "SelectTypeParameters=CR_Core\nReturnToService=2\n"
            << "NodeName=vorgannode NodeHostname=localhost NodeAddr=127.0.0.1 CPUs=" << cpus
            << " State=UNKNOWN\n"
            << "PartitionName=balance Nodes=vorgannode Default=YES MaxTime=INFINITE State=UP\n";

        // -F here and -D below keep each daemon in the foreground. The child process held in
        // daemons_ is then the daemon itself and not a launcher that has already exited, which is
        // what lets the destructor stop it.
        Start("/usr/sbin/munged",
              {"-F", "-f", "--key-file=" + (f / "munge/munge.key").string(),
               "--socket=" + (f / "munge/socket").string(), "--pid-file=" + (f / "munge/pid").string(),
               "--log-file=" + (f / "munge/log").string(), "--seed-file=" + (f / "munge/seed").string()},
              "munged.out");
        // The daemons authenticate through the key service from their first message on.
        WaitUntil([&] { return fs::exists(f / "munge/socket"); }, std::chrono::seconds(20));
        Start("/usr/sbin/slurmctld", {"-D", "-f", (f / "slurm.conf").string()}, "slurmctld.out");
        // The name after -N must match NodeName in the configuration above, since that is how
        // slurmd knows which node it is.
        Start("/usr/sbin/slurmd", {"-D", "-N", "vorgannode", "-f", (f / "slurm.conf").string()},
              "slurmd.out");
    }
    ~OneNodeCluster() {
        // Last started, first stopped: the node before its controller, both before the key service.
        while (!daemons_.empty()) daemons_.pop_back();
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Output of a Slurm command.
    std::string Command(const std::string& program, const std::vector<std::string>& args) {
        // The exit code is dropped. Error text is part of the output, so a caller that compares
        // the output also notices a command that complained.
        return RunProcess(args, folder_ / "command.out", program).output;
    }
    // Polls every 250 ms until the condition holds or the limit has passed, and returns false on a
    // timeout. The steady clock keeps the limit right even if the system time is changed
    // meanwhile.
    bool WaitUntil(const std::function<bool()>& ready, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
    std::string Logs() const {
        std::string logs;
        // A log that does not exist yet adds its heading and no text, so this can be called at any
        // stage of the start.
        for (const char* log : {"slurmctld.log", "slurmd.log", "munge/log", "slurmctld.out", "slurmd.out"}) {
            std::ifstream in(folder_ / log);
            logs += std::string("--- ") + log + "\n" +
                    std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return logs;
    }

private:
    // Returns nothing because a fatal assertion needs a void function, and a constructor cannot
    // hold one. A failed assertion leaves only this function, not the constructor that called it.
    void Start(const fs::path& program, const std::vector<std::string>& args, const std::string& output) {
        std::string error;
        std::optional<vorgan::ChildProcess> daemon =
            vorgan::ChildProcess::Start(program, args, folder_ / output, error);
        ASSERT_TRUE(daemon) << error;
        // The order of this list is the order of starting; the destructor relies on it to stop the
        // daemons in reverse.
        daemons_.push_back(std::move(*daemon));
    }

    // Must stay declared before slurmConf_, whose initial value is built from this path.
    fs::path folder_;
    testing_support::ScopedEnv slurmConf_;  // the Slurm commands find our cluster through it
    std::vector<vorgan::ChildProcess> daemons_;
};

TEST(SlurmBalanceTest, AFourShardBatchOnSlurmMergesIntoTheBatchOfOneProcess) {
    for (const char* tool : kTools) {
        if (!fs::exists(tool))
            GTEST_SKIP() << tool
                         << " is missing: slurm-wlm and munge are not installed (scripts/bootstrap installs "
                         << "them), so the one-node Slurm cluster cannot be brought up";
    }
    testing_support::TempFolder folder;
    testing_support::QuickLevels content;
    const std::vector<std::string> batch{"--levels", "0-1", "--modes", "normal,hard2", "--seeds", "2"};

    // Declared after the two folders, so it is destroyed first: the daemons are stopped before the
    // folder their jobs write to is removed.
    OneNodeCluster cluster;
    ASSERT_TRUE(cluster.WaitUntil(
        [&] {
            // With -h there is no heading, so the output starts with the node's short state. rfind
            // from position 0 tests only the beginning, and the line break after the state does
            // not matter.
            return cluster.Command("/usr/bin/sinfo", {"-h", "-o", "%t"}).rfind("idle", 0) == 0;
        },
        std::chrono::seconds(60)))
        << "the node never came up\n"
        << cluster.Logs();

    const fs::path out = folder / "slurm";
    // env takes the leading NAME=value arguments as variables and runs bash with them. They must
    // describe the same batch as the list above, or the two results could not match.
    const ProcessRun submitted =
        RunProcess({"BALANCE_LEVELS=0-1", "BALANCE_MODES=normal,hard2", "BALANCE_SEEDS=2", "BALANCE_SHARDS=4",
                    "BALANCE_OUT=" + out.string(), "BALANCE_CONTENT=" + content.path().string(),
                    std::string("VORGAN=") + VORGAN_PROGRAM, "bash",
                    std::string(VORGAN_SCRIPTS_DIR) + "/balance.sbatch"},
                   folder / "submit.out", "/usr/bin/env");
    ASSERT_EQ(submitted.exitCode, 0) << submitted.output << cluster.Logs();
    // Keeps the text before the first semicolon or line break: "7;vorgantest" would give "7". The
    // number is used below to find the merge job's log.
    const std::string mergeJob = submitted.output.substr(0, submitted.output.find_first_of(";\n"));
    ASSERT_FALSE(mergeJob.empty());
    const bool finished = cluster.WaitUntil(
        [&] {
            // A finished job leaves the queue, so an empty listing means that the shards and the
            // merge have ended, whether well or badly. An error message from squeue is not empty
            // and keeps the wait going.
            return cluster.Command("/usr/bin/squeue", {"-h", "-o", "%i %T"}).empty();
        },
        std::chrono::seconds(600));
    ASSERT_TRUE(finished) << cluster.Command("/usr/bin/squeue", {}) << cluster.Logs();
    for (int shard = 0; shard < 4; ++shard)
        EXPECT_TRUE(fs::exists(out / ("shard-" + std::to_string(shard)) / "runs.csv"));
    // Stops here when the merge left no table, and shows the merge job's own output, as the
    // comparisons below would say little about the cause.
    ASSERT_TRUE(fs::exists(out / "merged/runs.csv"))
        << folder.Read("slurm/merge-" + mergeJob + ".out") << cluster.Logs();

    // The reference run uses one job and the same shortened content folder, so the sharding is
    // what differs between the two results.
    std::vector<std::string> single{"balance",
                                    "--jobs",
                                    "1",
                                    "--content",
                                    content.path().string(),
                                    "--out",
                                    (folder / "single").string()};
    single.insert(single.end(), batch.begin(), batch.end());
    const ProcessRun alone = RunProcess(single, folder / "single.out");
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(folder / "single/runs")) {
        const fs::path name = entry.path().filename();
        SCOPED_TRACE(name.string());
        // A run absent from the merged folder reads as empty text, so it shows up as a difference
        // from a file that has any content.
        EXPECT_EQ(folder.Read(fs::path("slurm/merged/runs") / name),
                  folder.Read(fs::path("single/runs") / name));
        ++compared;
    }
    // Two levels, two modes and two seeds make 2 x 2 x 2 = 8 runs. Without this count an empty
    // folder would pass, since the loop would compare nothing.
    EXPECT_EQ(compared, 8u);
    EXPECT_EQ(folder.Read("slurm/merged/runs.csv"), folder.Read("single/runs.csv"));
    EXPECT_EQ(folder.Read("slurm/merged/summary.csv"), folder.Read("single/summary.csv"));
}

}  // namespace
