#include "content/install_progress.h"

#include <cmath>

#include "content/language.h"

namespace content {

float NextProgress(float progress) {
  volatile float next = progress + kProgressStep;
  return next;
}

bool StillCounting(float progress) {
  volatile float stored = progress;
  return stored < kProgressEnd;
}

std::string WholeNumber(float value) {
  const double rounded = std::round(static_cast<double>(value));
  // Values that round to zero print as "0", never as "-0".
  if (rounded == 0.0) return "0";
  return std::to_string(static_cast<long long>(rounded));
}

std::string PercentLabel(float progress) {
  volatile float percent = progress * 100.0f;
  return WholeNumber(percent) + "%";
}

std::string_view InstallLabel() {
  static constexpr LocalizedText kInstall{
      "Install", "Установить", "Instalar", "Instale", "تثبيت",
  };
  return Choose(kInstall);
}

}  // namespace content
