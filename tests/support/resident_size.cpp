/*
 * Scans the kernel's status text for one labelled line and parses its number.
 */
#include "support/resident_size.h"

#include <fstream>
#include <string>

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
