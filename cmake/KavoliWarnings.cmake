# Warnings on for the project's own code. They are errors in the project's presets and so in CI
# (CMAKE_COMPILE_WARNING_AS_ERROR in CMakePresets.json), not in a plain build of a user or a
# distribution, whose compiler may warn where ours does not (`cmake --preset default
# --compile-no-warning-as-error` keeps them warnings in a preset build).
function(kavoli_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
        -Wnull-dereference -Wimplicit-fallthrough)
endfunction()

# A library of the project: sources, include root at the repository top, warnings.
function(kavoli_library target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    kavoli_warnings(${target})
endfunction()

# The clock's window-system layer, resources, dialogs and help run mostly once (start-up, a
# dialog opened): optimised for size, which keeps the clock's resident code small. Debug builds
# (the sanitizer and fuzzing presets) stay as they are.
function(kavoli_small_code target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()
