/*
 * Hands the command line to RunCli and returns its exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return pq::RunCli(argc, argv); }
