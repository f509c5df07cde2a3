#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The real server program in a process of its own, on ports that the system picks, as an operator starts it.
class ServerProcess {
public:
    /// With its log in the file `log`, if one is named.
    explicit ServerProcess(const std::filesystem::path& database, std::vector<std::string> arguments = {},
                           const std::filesystem::path& log = {}) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tendoors-server";
        arguments.insert(arguments.begin(), {program, "--db", database, "--port", "0", "--clock-port", "0"});
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        if (!log.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (failed) {
            close(output[0]);
            throw std::runtime_error("cannot start " + program.string());
        }
        const std::string line = FirstLine(output[0]);
        close(output[0]);
        const auto told = line.find(kPortIs);
        if (told == std::string::npos) {
            Kill();
            throw std::runtime_error("the server did not start: " + line);
        }
        port = static_cast<std::uint16_t>(std::stoi(line.substr(told + kPortIs.size())));
        clock_port = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(kPortIs) + kPortIs.size())));
    }
    ~ServerProcess() { Stop(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// As a crash or a power cut would end it, with nothing tidied away.
    void Kill() { Stop(SIGKILL); }

    /// Bytes that it has read from files (and its standard input) since it started, whether or not the disk was
    /// touched: a measure of the work that it does, which the machine's load does not change.
    std::int64_t BytesRead() const {
        std::ifstream counts("/proc/" + std::to_string(pid_) + "/io");
        for (std::string name; counts >> name;) {
            std::int64_t value = 0;
            counts >> value;
            if (name == "rchar:") return value;
        }
        throw std::runtime_error("no counts of the server's reads");
    }

    std::uint16_t port = 0;
    std::uint16_t clock_port = 0;

private:
    /// In the line that tells where it serves, before the game's port.
    static constexpr std::string_view kPortIs = " port ";

    static std::string FirstLine(int descriptor) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        char next = 0;
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd wanted{descriptor, POLLIN, 0};
            if (poll(&wanted, 1, 100) <= 0) continue;
            if (read(descriptor, &next, 1) != 1) break;
            line += next;
        }
        return line;
    }

    void Stop(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
};
