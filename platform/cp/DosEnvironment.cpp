/*
 * Wraps getenv, setenv and unsetenv; a value is returned as a copy, so later changes to the
 * environment leave it intact.
 */
#include "platform/cp/DosEnvironment.h"

#include <cstdlib>

std::optional<std::string> DosScanEnv(const char* name) {
    if (const char* value = std::getenv(name)) {
        return std::string(value);
    }
    return std::nullopt;
}

APIRET DosSetEnv(const char* name, const std::string& value) {
    return setenv(name, value.c_str(), 1) == 0 ? NO_ERROR : ERROR_INVALID_PARAMETER;
}

APIRET DosDeleteEnv(const char* name) {
    return unsetenv(name) == 0 ? NO_ERROR : ERROR_INVALID_PARAMETER;
}
