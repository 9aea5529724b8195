// Waiting for the system clock's next whole second, and writes to standard output that tell a
// closed pipe from other failures: for kavoli-text --follow.
#pragma once

#include <string_view>

// Sleeps until the system clock (CLOCK_REALTIME) has passed its next whole second, the way the
// clock's one-second tick comes on the second; at most a second, also when the clock is set
// meanwhile (the next wait is on the new second again).
void SleepUntilNextWholeSecond();

enum class LineWrite { Written, ClosedPipe, Failed };

// Writes text and a line end to standard output and flushes it. SIGPIPE is ignored from the first
// call on, so a reader that went away gives ClosedPipe instead of ending the process.
LineWrite WriteOutputLine(std::string_view text);

// The system's text for the error of the last failed WriteOutputLine.
const char* LastWriteErrorText();
