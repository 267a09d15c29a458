// Prints the texts and limits the front ends share (award/product_texts.hpp)
// as JSON, for the scripts that check the built programs against them.

#include "award/product_texts.hpp"

#include <cstdio>

int main() {
    const std::string json = award::productTextsJson() + "\n";
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
