#pragma once
// A count as a percentage of a whole for the tools' tables; none of nothing is 0 %.
inline double percent(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }
