// The Moon's age at 12:00 UT of a calendar day and the tests for the days of its four principal
// phases. Days are addressed as day of the year (1..366) and year with century. Pure functions.
#pragma once

#include "platform/cp/Os2Types.h"

// Also the offset of the phase's picture.
enum MoonPhase { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

// Target ages of the quarters in days: one, two and three quarters of the synodic month 29.52.
inline constexpr double FirstQuarterAge = 7.38;
inline constexpr double FullMoonAge = 14.76;
inline constexpr double LastQuarterAge = 22.14;

// Days since new moon at noon UT, from the Sun-Moon elongation in whole degrees 0..359 divided by
// 12.191 degrees a day: 0 up to 29.448.
double MoonAge(LONG dayOfYear, LONG year);

// -1 when target is not between lower and upper; 1 when it lies strictly nearer to upper; 0 when
// it lies nearer to lower or exactly halfway.
int PhaseBracket(double lower, double target, double upper);

// 1 when the target age is reached nearest to this day's noon (the earlier day on a tie), else 0.
int IsPhaseDay(LONG dayOfYear, LONG year, double target);

// 1 when the new moon, where the age falls back from about 29.5 to 0 between two noons, lies
// nearest to this day's noon (the earlier day on a tie), else 0.
int IsNewMoonDay(LONG dayOfYear, LONG year);
