// Writes tallyforge-cli's bash completion, made from its option tables, to
// the file named by its one argument; the build installs what it writes.

#include "cli/bash_completion.hpp"
#include "cli/commands.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << cli::bashCompletion(cli::programName, cli::commandViews());
    out.close();
    return out ? 0 : 1;
}
