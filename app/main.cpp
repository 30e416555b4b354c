// The desktop runner's entry point.
#include "app/Runner.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
  nozzle::RunnerOptions options;
  int exitCode = 0;
  // A false return ends the run here, with the exit code that option parsing left in exitCode.
  if (!nozzle::ParseRunnerOptions(argc, argv, options, exitCode)) return exitCode;
  if (options.printPrefs) return nozzle::PrintPrefs(options);
  return nozzle::RunGame(options);
}
