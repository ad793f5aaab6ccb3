/*
 * Hands the command-line arguments to ReadBack and returns its status.
 */
#include <iostream>

#include "cli/ReadBack.h"

int main(int argc, char** argv) {
  return trichrome::cli::ReadBack({argv + 1, argv + argc}, std::cout, std::cerr);
}
