/*
 * Turns the command line into the server's options, runs the server until a stop signal comes, and
 * maps the outcome to an exit status. Serve binds the options to the flags, parses, blocks the
 * signals and only then builds the server, and that order matters. Exceptions that leave Serve end
 * up in main, which logs them and returns 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "platform/log.h"
#include "platform/sqlite.h"
#include "server/server.h"

namespace {

// Rounds to the nearest millisecond: 0.25 gives 250, and 0.0004 gives 0.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

int Serve(int argc, char** argv) {
    server::Options options;
    CLI::App app("The local game server of Ten Doors: ranking, account transfer, coupons and the clock.");
    app.add_option("--db", options.database, "The file of its records; made if it is missing")->required();
    app.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "The game's port")->capture_default_str();
    app.add_option("--clock-port", options.clock_port, "The clock page's port")->capture_default_str();
    app.add_option("--ban", options.banned_accounts, "Account numbers to ban");
    app.add_option("--min-version", options.min_version, "The oldest game version that may rank");
    // Durations are bound through plain numbers that start from the defaults, so the help can show
    // them (30 here). Parsing changes only these locals, which must be copied back into the
    // options afterwards.
    auto lifetime_days = std::chrono::duration_cast<std::chrono::days>(options.transfer_lifetime).count();
    app.add_option("--code-days", lifetime_days, "Days that a transfer code lasts unless loaded")
        ->capture_default_str();
    auto grace = options.load_grace.count();
    app.add_option("--load-grace", grace, "Seconds that a loaded transfer code still loads again")
        ->capture_default_str();
    app.add_option("--wrong-codes", options.wrong_codes,
                   "Wrong transfer codes that end a connection, and that pause the loads of an address group (a /24 of "
                   "IPv4, a /64 of IPv6) when they come within the window")
        ->capture_default_str();
    auto window = options.wrong_code_window.count();
    app.add_option("--wrong-code-window", window, "Seconds of that window")->capture_default_str();
    auto pause = options.wrong_code_pause.count();
    app.add_option("--wrong-code-pause", pause, "Seconds of that pause")->capture_default_str();
    app.add_option("--wrong-codes-in-all", options.wrong_codes_in_all,
                   "Wrong transfer codes from all addresses within the window, past which loads take turns")
        ->capture_default_str();
    // A floating count, unlike the whole seconds above, so that a fraction such as 0.5 can be
    // given.
    auto load_pause = std::chrono::duration<double>(options.load_pause).count();
    app.add_option("--load-pause", load_pause, "Seconds that each load then waits after the one before")
        ->capture_default_str();
    app.add_option("--saves", options.saves_a_minute, "Transfer saves a minute from one address group")
        ->capture_default_str();
    app.add_option("--min-free-mb", options.min_free_mb,
                   "Megabytes kept free on the disk of the records: writes are refused before it has fewer")
        ->capture_default_str();
    app.add_option("--max-connections", options.max_connections, "Connections of the game and the clock held at once")
        ->capture_default_str();
    app.add_option("--max-connections-per-address", options.max_connections_per_address,
                   "Connections held at once from one address")
        ->capture_default_str();
    auto partial_timeout = std::chrono::duration<double>(options.partial_timeout).count();
    app.add_option("--partial-timeout", partial_timeout,
                   "Seconds within which a frame or a clock request that has begun must come whole")
        ->capture_default_str();
    auto idle_timeout = std::chrono::duration<double>(options.idle_timeout).count();
    app.add_option("--idle-timeout", idle_timeout,
                   "Seconds of silence after which a connection makes room for a newcomer when all places are taken")
        ->capture_default_str();
    // On a bad flag or --help this macro prints the message and returns its exit code from Serve,
    // so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    options.load_pause = Milliseconds(load_pause);
    options.partial_timeout = Milliseconds(partial_timeout);
    options.idle_timeout = Milliseconds(idle_timeout);
    options.transfer_lifetime = std::chrono::days(lifetime_days);
    options.load_grace = std::chrono::seconds(grace);
    options.wrong_code_window = std::chrono::seconds(window);
    options.wrong_code_pause = std::chrono::seconds(pause);

    // Blocked before the server's thread exists, so that they all arrive at sigwait.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    // New threads inherit the mask of the one that starts them. A thread with these signals
    // unblocked could take one, and the default action would end the process without running the
    // server's destructor.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        // The server has to live through the sigwait below; its destructor runs as the scope ends,
        // before Serve returns.
        const server::Server server(options);
        // The ports are asked of the server, because an option of 0 lets the system pick.
        fmt::print("Serving on {} port {}, the clock on port {}\n", options.host, server.Port(), server.ClockPort());
        // Into a pipe or a file, the line would otherwise stay in the buffer while this thread
        // sleeps in sigwait.
        std::fflush(stdout);
        int received = 0;
        // Which signal came makes no difference: each of the three ends with status 0.
        sigwait(&stop_signals, &received);
        return 0;
    } catch (const platform::SqliteError& error) {
        throw std::runtime_error(fmt::format("cannot use {}: {}", options.database.string(), error.what()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Serve(argc, argv);
    } catch (const std::exception& error) {
        platform::LogError(error.what());
        return 1;
    }
}
