#pragma once
// The final report on the test digits: accuracy overall and per digit and
// the confusion matrix, as text and as a PNG picture.
#include <filesystem>
#include <string>

#include "Evaluation.h"

std::string confusionText(const TConfusion& confusion);

// Needs a QGuiApplication (for the fonts); raises std::runtime_error when the
// file cannot be written.
void saveConfusionPicture(const TConfusion& confusion, const std::filesystem::path& file);
