#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  return app::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
