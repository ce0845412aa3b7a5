#include <iostream>

int main() {
  std::cout << "pinquest\n";
  return 0;
}
