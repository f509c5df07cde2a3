/*
 * Builds one Driver from the command line and feeds it standard input a line at a time. A
 * command's output is followed by "ok", flushed at once so that a program at the other end of a
 * pipe can wait for it. The first exception prints an error line and ends the run with status 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/driver.h"
#include "text/catalogue.h"

int main(int argc, char** argv) {
    try {
        Driver::Options options;
        std::optional<std::string> settings;
        std::string save, size = "1280x720";

        CLI::App line("Plays Ten Doors without a window, a command a line", "drive");
        line.add_option("--save", save)->type_name("DIR");
        line.add_option("--settings", settings)->type_name("FILE");
        line.add_option("--lang", options.language)->type_name("CODE")->check(CheckLanguageCode);
        line.add_option("--seed", options.seed)->type_name("N");
        line.add_option("--size", size)->type_name("WxH");
        try {
            line.parse(argc, argv);
        } catch (const CLI::Success& answer) {
            // Only requests such as help end here; other parse errors are standard exceptions that
            // the outer handler reports.
            return line.exit(answer);
        }
        char by = 0;
        std::istringstream sides(size);
        if (!(sides >> options.width >> by >> options.height) || by != 'x' || options.width < 1 || options.height < 1) {
            throw std::runtime_error("--size wants WxH");
        }
        options.save = save;
        options.settings = settings;

        Driver driver(options);
        for (std::string command; std::getline(std::cin, command);) {
            if (!command.empty()) std::cout << driver.Command(command) << "ok" << std::endl;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cout << "error: " << error.what() << std::endl;
        return 1;
    }
}
