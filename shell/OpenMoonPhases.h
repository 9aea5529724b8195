// "~Mondphasen" in the clock's popup menu, modal on the clock's thread (the clock keeps ticking
// meanwhile).
#pragma once

// "~Mondphasen" (2501): the moon-phases dialog 600.
void OpenMoonPhases();
