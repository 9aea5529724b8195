// kavoli-text --switches YYYY [--dst N]: every move the automatic switch would make in a year
// under the rule in TZ, one line each: tick, time set, new state, separated by tabs.
#pragma once

#include <string>
#include <vector>

// TRUE when the command line asks for the dry run (it names --switches).
bool IsSwitchesCommand(const std::vector<std::string>& arguments);

// Runs it and returns the exit status: 0, 2 for bad arguments or a TZ without a rule (one line
// on standard error), 1 when the output cannot be written.
int RunSwitchesCommand(const std::vector<std::string>& arguments);
