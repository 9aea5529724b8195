// Finding the panels that contain a word.
#pragma once

#include "HelpLibrary.h"

#include <string_view>
#include <vector>

// The panels whose title or text contains the query (blanks around it ignored), without regard to
// upper and lower case (umlauts included), in the order given. Nothing for an empty query.
std::vector<const HelpPanel*> SearchHelpPanels(const std::vector<const HelpPanel*>& panels,
                                               std::string_view query);
