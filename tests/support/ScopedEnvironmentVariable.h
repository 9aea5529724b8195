// Sets or unsets an environment variable for one test and puts back what was there before.
#pragma once

#include "platform/cp/DosEnvironment.h"

#include <optional>
#include <string>
#include <utility>

// Holds the value a variable had at construction and applies it again on destruction, deleting the
// variable if it was unset then. Set may be called repeatedly without touching the saved value,
// and copying is barred because a second object would restore it again.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string variable, const std::optional<std::string>& value)
        : name(std::move(variable)), previous(DosScanEnv(name.c_str())) {
        Apply(value);
    }
    ~ScopedEnvironmentVariable() { Apply(previous); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

    void Set(const std::optional<std::string>& value) { Apply(value); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            DosSetEnv(name.c_str(), *value);
        } else {
            DosDeleteEnv(name.c_str());
        }
    }

    // Must stay declared before previous, whose initializer reads it.
    std::string name;
    std::optional<std::string> previous;
};
