// Handles shared by the Control Program, profile and Presentation Manager services.
#pragma once

#include <cstdint>

// The anchor block of the thread that uses the window system. The same alias as the window
// services' own, so that both headers can meet in one translation unit.
using HAB = std::uintptr_t;
