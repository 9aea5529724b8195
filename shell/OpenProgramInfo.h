// "~Programminfo" in the clock's popup menu, modal on the clock's thread (the clock keeps
// ticking meanwhile).
#pragma once

// "~Programminfo" (2500): the program information dialog 8100.
void OpenProgramInfo();
