#pragma once
// Pen strokes a tablet reported far apart (the pendigits writers' tablet gave
// a point every 100 ms, about a twentieth of a digit's height): a smooth curve
// is drawn through the points, so the drawing has no corners a hand moving a
// mouse would not make.
#include <filesystem>
#include <vector>

#include "RealStrokes.h"

// A centripetal Catmull-Rom curve through the stroke's points, kept as
// closely spaced points; repeated points count once. The centripetal form
// neither overshoots nor loops where neighbouring points lie unevenly apart.
TStroke smoothCurveThrough(const TStroke& points);

// The table (RealStrokes.h), each stroke replaced by the curve through it.
std::vector<TRealDigit> readSparseDigits(const std::filesystem::path& file);
