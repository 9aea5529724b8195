// kavoli-text's output: the clock text once, or with --follow at every change.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "tools/text/TextArguments.h"

#include <string>

// Prints the clock text of the request and returns the exit status: 0, or 1 after a write error
// (one line on standard error). With --follow it prints the text at start and again whenever it
// changes, checked at every whole second, one flushed line each, until the reader goes away,
// which ends it quietly with 0.
int PrintClockText(const TextRequest& request);

// Prints one line; false after a write error, which it reports on standard error once per run.
// A closed pipe is reported too, unless quietOnClosedPipe.
bool PrintOutputLine(const std::string& text, bool quietOnClosedPipe = false);

// The moment of the request: now, with the date and time of --date and --time put in.
DATETIME MomentOf(const TextRequest& request);
