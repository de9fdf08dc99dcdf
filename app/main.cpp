/*
 * Reads the command line, then prints the help, reports a bad option with exit code 2, or runs the
 * program and returns its code. Help is tested first, so it wins over an error found after it.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::Options options = App::ParseOptions(args);
    if (options.help) {
        std::fputs(App::Usage(), stdout);
        std::fputs(App::SceneNames().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "zelq: %s\n%s", options.error.c_str(), App::Usage());
        return 2;
    }
    return App::Run(options);
}
