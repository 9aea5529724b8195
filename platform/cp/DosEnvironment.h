// The process environment, read with getenv and set with putenv semantics.
#pragma once

#include "platform/cp/Os2Types.h"

#include <optional>
#include <string>

// The value of the variable, or nothing when it is not set.
std::optional<std::string> DosScanEnv(const char* name);

// Sets the variable for this process (and the processes it starts).
APIRET DosSetEnv(const char* name, const std::string& value);

// Takes the variable out of this process's environment.
APIRET DosDeleteEnv(const char* name);
