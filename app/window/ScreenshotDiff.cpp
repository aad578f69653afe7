// screenshot_diff PICTURE REFERENCE THRESHOLD: exit 0 when the mean channel difference is under the
// threshold, 1 when it is not or the pictures cannot be compared.
#include <cstdlib>
#include <iostream>

#include "app/window/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: screenshot_diff PICTURE REFERENCE THRESHOLD\n";
        return 2;
    }
    const auto picture = vorgan::ReadPng(argv[1]);
    const auto reference = vorgan::ReadPng(argv[2]);
    if (!picture || !reference) return 1;
    const auto difference = vorgan::MeanDifference(*picture, *reference);
    if (!difference) {
        std::cerr << argv[1] << ": not the size of " << argv[2] << "\n";
        return 1;
    }
    const double threshold = std::atof(argv[3]);
    std::cout << argv[1] << ": mean difference " << *difference << " (threshold " << threshold << ")\n";
    return *difference < threshold ? 0 : 1;
}
