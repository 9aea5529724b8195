// Qt's own texts (the colour and font dialogs, the standard buttons, the line-edit context menu)
// in German, like every other text of the program. Private to the layer.
#pragma once

// Installs Qt's German translations into the application; false when they are not installed
// (Qt then speaks English, and nothing else changes).
bool InstallGermanQtTexts();

// Takes them out again (before the application object goes).
void RemoveGermanQtTexts();
