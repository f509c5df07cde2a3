#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <thread>

#include "net/wire.h"
#include "platform/sqlite.h"
#include "server/records.h"
#include "server/server.h"
#include "support/temp_folder.h"

namespace {

using namespace wire;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 1'000'000;
constexpr int kClients = 200;
constexpr int kRoundsPerClient = 100;  // Of three requests each, and a new score in some.
constexpr int kRoundsPerScore = 10;
constexpr std::chrono::seconds kLongest{60};
constexpr std::chrono::milliseconds kLogWatch{10};

/// Records of a million ranked players, with names and messages of a usual length.
void Seed(const server::Options& options) {
    { const server::Records schema(options); }
    platform::SqlDatabase records(options.database);
    records.Execute(R"(
        PRAGMA synchronous = OFF;
        BEGIN;
        WITH RECURSIVE player(number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM player WHERE number < 1000000)
        INSERT INTO accounts(number, name) SELECT number, 'Player' || number FROM player;
        INSERT INTO scores(account, score, message)
            SELECT number, abs(random() % 900000) + 1, 'good luck, everyone' FROM accounts;
        COMMIT;
    )");
}

/// Fields of /proc/PID/stat before the user time, the name having no spaces.
constexpr int kUserTimeField = 13;

/// The server in a process of its own, so that its memory is its own. It serves until the pipe closes.
struct ServerProcess {
    explicit ServerProcess(server::Options options) {
        int port_pipe[2];
        int stop_pipe[2];
        if (pipe(port_pipe) != 0 || pipe(stop_pipe) != 0) throw std::runtime_error("no pipe");
        pid = fork();
        if (pid == 0) {
            close(stop_pipe[1]);
            const server::Server running(std::move(options));
            const std::uint16_t port = running.Port();
            if (write(port_pipe[1], &port, sizeof port) != sizeof port) _exit(1);
            char ignored = 0;
            while (read(stop_pipe[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        close(stop_pipe[0]);
        stop = stop_pipe[1];
        if (read(port_pipe[0], &port, sizeof port) != sizeof port) throw std::runtime_error("the server did not start");
        close(port_pipe[0]);
        close(port_pipe[1]);
    }
    ~ServerProcess() {
        close(stop);
        waitpid(pid, nullptr, 0);
    }

    /// The most memory that it has held, in megabytes.
    double PeakMegabytes() const {
        std::ifstream status(fmt::format("/proc/{}/status", pid));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        }
        return 0;
    }

    /// The processor time that it has taken, in seconds, which the machine's other work changes less than the pace.
    double ProcessorSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", pid));
        std::string field;
        for (int skipped = 0; skipped < kUserTimeField && stat >> field; ++skipped) {
        }
        double user = 0;
        double system = 0;
        stat >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    pid_t pid = 0;
    int stop = -1;
    std::uint16_t port = 0;
};

struct Kind {
    const char* name;
    std::vector<double> milliseconds;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

/// 200 players at once ask for the top list, the near list and their rank, over and over, against a million ranked
/// players. Every tenth time each also sends a new best score, the best of all, and then asks for its rank. With a
/// rate, the players together ask that many times a second, each at an even pace; without, each asks again as soon as
/// it has its answer, which measures the most that the server answers.
void ServerUnderLoad(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0));
    constexpr double kRequestsPerRound = 3 + 2.0 / kRoundsPerScore;
    const auto round_time = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(rate > 0 ? kClients * kRequestsPerRound / rate : 0));
    const TempFolder folder;
    server::Options options;
    options.database = folder.path() / "ranks.db";
    options.port = options.clock_port = 0;
    options.max_connections = options.max_connections_per_address = 2 * kClients;
    Seed(options);
    const ServerProcess process(options);

    std::array<std::vector<Kind>, kClients> measured;
    std::atomic<int> best{1'000'000};
    double seconds = 0;
    double processor_seconds = 0;
    std::atomic<std::uintmax_t> longest_log = 0;
    Clock::time_point deadline;  // Set before the clients pass the barrier.
    for ([[maybe_unused]] auto _ : state) {
        std::barrier ready(kClients + 1);
        std::vector<std::jthread> clients;
        clients.reserve(kClients);
        for (int client = 0; client < kClients; ++client) {
            clients.emplace_back([&, client] {
                auto& kinds = measured[client];
                kinds = {{"top list"}, {"near list"}, {"own rank"}, {"score and rank"}};
                const int account = 1 + client * (kPlayers / kClients);
                const Socket socket = Socket::Connect(process.port);
                socket.Ask(Frame(7, I32(account)));  // Served once before the clock runs: all are connected.
                ready.arrive_and_wait();
                const auto first = Clock::now() + round_time * client / kClients;  // Not all at once.
                const auto time = [&](Kind& kind, const Bytes& request) {
                    const auto asked = Clock::now();
                    if (socket.Ask(request).empty()) throw std::runtime_error("no answer");
                    kind.milliseconds.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                };
                for (int round = 0; round < kRoundsPerClient && Clock::now() < deadline; ++round) {
                    std::this_thread::sleep_until(first + round_time * round);
                    time(kinds[0], Frame(4, I32(account)));
                    time(kinds[1], Frame(8, I32(account)));
                    time(kinds[2], Frame(7, I32(account)));
                    if ((round + client) % kRoundsPerScore != 0) continue;  // Not all at once.
                    const Bytes score =
                        I32(account) + I32(best++) + Text("???") + Text("again") + I32(0) + I32(0) + I16(4) + I32(1);
                    time(kinds[3], Frame(3, score) + Frame(7, I32(account)));
                }
            });
        }
        deadline = Clock::now() + kLongest;
        ready.arrive_and_wait();
        const auto start = Clock::now();
        const double processor_before = process.ProcessorSeconds();
        const std::jthread log_watch([&](const std::stop_token& stop) {
            const auto log = options.database.string() + "-wal";
            while (!stop.stop_requested()) {
                std::error_code missing;
                longest_log = std::max(longest_log.load(), std::filesystem::file_size(log, missing));
                std::this_thread::sleep_for(kLogWatch);
            }
        });
        clients.clear();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        processor_seconds = process.ProcessorSeconds() - processor_before;
    }

    int requests = 0;
    for (std::size_t kind = 0; kind < measured[0].size(); ++kind) {
        std::vector<double> all;
        for (const auto& client : measured) {
            all.insert(all.end(), client[kind].milliseconds.begin(), client[kind].milliseconds.end());
        }
        requests += static_cast<int>(all.size()) * (kind == 3 ? 2 : 1);
        const std::string name = measured[0][kind].name;
        state.counters[name + " p50 ms"] = Percentile(all, 0.5);
        state.counters[name + " p99 ms"] = Percentile(all, 0.99);
    }
    state.counters["requests/s"] = requests / seconds;
    state.counters["server us/request"] = 1e6 * processor_seconds / requests;
    state.counters["server MB"] = process.PeakMegabytes();
    state.counters["log MB"] = static_cast<double>(longest_log) / (1 << 20);
}
BENCHMARK(ServerUnderLoad)
    ->ArgName("requests_a_second")
    ->Arg(0)
    ->Arg(10'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
