#pragma once
// The final report on a set of test digits: accuracy overall and per digit
// and the confusion matrix, as text and as a PNG picture.
#include <filesystem>
#include <string>
#include <string_view>

#include <QImage>

#include "Evaluation.h"

// title: what was measured, "Test accuracy" for the MNIST test digits.
std::string confusionText(const TConfusion& confusion, std::string_view title);

// Needs a QGuiApplication (for the fonts); raises std::runtime_error when the
// file cannot be written.
void saveConfusionPicture(const TConfusion& confusion, std::string_view title, const std::filesystem::path& file);

// Writes a PNG through a temporary file that replaces the old one only once
// whole; raises std::runtime_error when it cannot.
void savePicture(const QImage& image, const std::filesystem::path& file);
