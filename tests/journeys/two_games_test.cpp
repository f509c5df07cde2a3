// Two games started one after the other beside the local server, as two ./play commands start them: the second uses
// the server that the first started, and the server stays until the last of them closes.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using namespace testing;

// Runs two driver processes through the with_server tool on one port and checks when the server
// there appears and goes. Each Game owns a child process, a named pipe that carries commands to it
// and a file that collects its output. The test sees the server only from outside, by connecting
// to its port, and judges the games by their output and their end. Waiting is done by polling, so
// the conditions passed to Within5s must bear being asked repeatedly.
const std::filesystem::path kPrograms = std::filesystem::read_symlink("/proc/self/exe").parent_path();

/// Whether something takes connections on that port of 127.0.0.1.
bool Answers(int port) {
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return answered;
}

/// A port of 127.0.0.1 that nothing uses now.
int FreePort() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The zeroed address asks for port 0, which makes the kernel pick a free port; getsockname
    // then writes that choice back into the address.
    const bool bound = bind(listener, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
                       getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(listener);
    if (!bound) throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
}

/// Steps until `done`, for at most five seconds, and says whether it came true.
template <class Done>
bool Within5s(Done done) {
    // Only the sleeps are counted, at most 100 of 50 ms, not the time that the condition itself
    // takes. The condition is asked once more after the loop, so a change during the last sleep
    // still counts.
    for (auto waited = 0ms; !done() && waited < 5s; waited += 50ms) std::this_thread::sleep_for(50ms);
    return done();
}

/// The driver in the lobby, started beside the local server as ./play starts the game, and played until its input
/// closes.
class Game {
public:
    Game(const std::filesystem::path& folder, const std::string& name, int port, int clock_port) {
        const std::filesystem::path save = folder / name, input = folder / (name + ".input");
        std::filesystem::create_directories(save);
        const std::filesystem::path settings = folder / "settings.toml";
        // The temporary stream closes at the end of this statement, so the settings are complete
        // on disk before the child starts. Both games write the same file with the same ports.
        std::ofstream(settings) << "[server]\nport = " << port << "\n[clock]\nurl = \"http://127.0.0.1:" << clock_port
                                << "/\"\n";
        // The pipe must exist before the child starts, because the shell opens it by name.
        mkfifo(input.c_str(), 0600);
        output_ = folder / (name + ".output");
        // The shell takes the first argument after its script as $0, here the pipe, and the rest
        // as $@, here the driver and its options. With exec the driver replaces the shell and
        // reads its commands from the pipe.
        std::vector<std::string> arguments = {
            std::string(SOURCE_DIR "/tools/with_server"),
            (kPrograms / "tendoors-server").string(),
            "127.0.0.1",
            std::to_string(port),
            std::to_string(clock_port),
            (folder / "data").string(),
            "/bin/sh",
            "-c",
            "exec \"$@\" <\"$0\"",
            input.string(),
            (kPrograms / "drive").string(),
            "--save",
            save.string(),
            "--settings",
            settings.string(),
        };
        // These pointers lead into the strings of the vector above, which must stay unchanged
        // until the spawn returns.
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // This comes after the opening of the output file; the other way round, errors would go to
        // the test's own output.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        // Read and write, so that opening waits for no reader.
        input_ = open(input.c_str(), O_RDWR | O_CLOEXEC);
        Play("scene Lobby\nwait 1\n");
    }
    ~Game() {
        Close();
        // Ended is asked before the signal, so a process already collected is not signalled by its
        // old number.
        if (pid_ > 0 && !Ended()) kill(pid_, SIGKILL);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Play(const std::string& commands) const {
        if (input_ >= 0 && write(input_, commands.data(), commands.size()) < 0) ADD_FAILURE() << "the game is gone";
    }
    /// Closes its input, which ends the driver, and waits for the whole command to end.
    bool Close() {
        // Setting the field to -1 makes a second call harmless, as when the destructor follows a
        // Close in the test.
        if (input_ >= 0) close(std::exchange(input_, -1));
        return Within5s([&] { return Ended(); });
    }
    /// All that it has printed so far.
    std::string Said() const {
        std::ifstream file(output_);
        return {std::istreambuf_iterator<char>(file), {}};
    }

private:
    bool Ended() {
        // A child's end can be collected only once, so the status is kept and later calls answer
        // from it.
        if (status_) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
    }

    pid_t pid_ = 0;
    int input_ = -1;
    std::filesystem::path output_;
    std::optional<int> status_;
};

TEST(TwoGames, TheSecondUsesTheServerThatTheFirstStartedWhichStaysUntilTheLastGameCloses) {
    const int port = FreePort(), clock_port = FreePort();
    const struct {
        std::string why;
        bool first_closes_first;
    } orders[] = {{"the first game closes first", true}, {"the second game closes first", false}};
    for (const auto& [why, first_closes_first] : orders) {
        SCOPED_TRACE(why);
        TempFolder folder;
        // Built in place because a Game cannot be copied. Declared after the folder, both games
        // are destroyed before it.
        std::optional<Game> first(std::in_place, folder.path(), "first", port, clock_port);
        // The second game may start only once the server answers, or it might find none to share.
        ASSERT_TRUE(Within5s([&] { return Answers(port); })) << "the first game started the server";
        std::optional<Game> second(std::in_place, folder.path(), "second", port, clock_port);
        ASSERT_TRUE(Within5s([&] { return second->Said().find("ok\n") != std::string::npos; })) << second->Said();
        EXPECT_THAT(second->Said(), AllOf(HasSubstr("A server is already running on 127.0.0.1:" + std::to_string(port) +
                                                    "; this game uses it."),
                                          Not(HasSubstr("in use"))));
        EXPECT_THAT(first->Said(), Not(HasSubstr("already running")));

        std::optional<Game>& leaving = first_closes_first ? first : second;
        std::optional<Game>& staying = first_closes_first ? second : first;
        ASSERT_TRUE(leaving->Close());
        // Gives a server that wrongly ends with the leaving game time to go, so that the next
        // check can catch it.
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(Answers(port)) << "the server stays for the game that still runs";
        staying->Play("wait 1\n");
        ASSERT_TRUE(staying->Close());
        // Both rounds use the same port, so the next one relies on this server being gone.
        EXPECT_TRUE(Within5s([&] { return !Answers(port); })) << "the server goes with the last game";
    }
}

}  // namespace
