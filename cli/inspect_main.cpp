#include <iostream>

#include "cli/Inspect.h"

int main(int argc, char** argv) {
  return trichrome::cli::Inspect({argv + 1, argv + argc}, std::cout, std::cerr);
}
