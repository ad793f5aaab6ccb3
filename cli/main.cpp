#include <iostream>

#include "cli/Run.h"

int main(int argc, char** argv) {
  return trichrome::cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
