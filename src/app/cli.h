#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pq {

/// The `pinquest` command line (`argv[0]` is the program). Returns the exit code: 0 done,
/// 1 something checked failed, 2 the command line or its input was wrong.
int RunCli(int argc, char** argv);

/// The same with the words after the program name, writing to `out` and `err`; for tests.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pq
