// The shared arithmetic and texts of the install progress screens: a
// progress value that starts at 0.01 and grows by 0.01 every 0.05 s while it
// stays below 1, the percentage label, and the localised "Install" label
// chosen when the count ends.
//
// The count is done in 32-bit floating point, where it makes exactly 100
// updates (the last value is 0.9999993). Every intermediate result is stored
// through a volatile float, so that a build that keeps floats in wider
// registers still rounds each step to 32 bits and counts the same.
#pragma once

#include <string>
#include <string_view>

namespace content {

inline constexpr float kProgressStart = 0.01f;
inline constexpr float kProgressStep = 0.01f;
inline constexpr float kProgressEnd = 1.0f;
inline constexpr float kProgressWaitSeconds = 0.05f;

// The progress value after one more step, rounded to 32 bits.
float NextProgress(float progress);

// True while the count goes on after a step has given `progress`.
bool StillCounting(float progress);

// The percentage label of a progress value: the value times 100, rounded to
// the nearest whole number (halves away from zero), then "%": "1%", "100%".
std::string PercentLabel(float progress);

// A number rounded to a whole number, halves away from zero, without
// decimals or group separators.
std::string WholeNumber(float value);

// The install button's label at the end of the count, in the device's
// language as it is now.
std::string_view InstallLabel();

}  // namespace content
