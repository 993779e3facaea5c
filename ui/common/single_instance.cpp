#include "ui/common/single_instance.h"

namespace tovrel {

InstanceStart StartInstance(const InstanceMeans& means, int tries) {
  for (int attempt = 0; attempt < tries; ++attempt) {
    if (attempt > 0) means.pause();
    switch (means.claim()) {
      case Claim::kOurs:
        return InstanceStart::kFirst;
      case Claim::kUnavailable:
        return InstanceStart::kUnavailable;
      case Claim::kTaken:
        // No answer: the holder may not yet listen, or be ending; the name is
        // claimed again, as it is free once the holder has gone.
        if (means.askToShow()) return InstanceStart::kShownThere;
        break;
    }
  }
  return InstanceStart::kNoAnswer;
}

std::string LocalInstanceName(std::uint32_t user, std::string_view display) {
  // ":0.1" and ":0" are one display: the screen number after the last ":" goes.
  const std::size_t colon = display.rfind(':');
  if (colon != std::string_view::npos) {
    const std::size_t dot = display.find('.', colon);
    if (dot != std::string_view::npos) display = display.substr(0, dot);
  }
  std::string name = std::string(kAppId) + '-' + std::to_string(user) + '-';
  for (const char c : display) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    name += kept ? c : '_';
  }
  return name;
}

std::string_view SessionDisplay(std::string_view waylandDisplay, std::string_view x11Display) {
  return waylandDisplay.empty() ? x11Display : waylandDisplay;
}

std::string MutexName(std::string_view userSid) {
  std::string name = std::string("Local\\") + kAppId;
  if (!userSid.empty()) name += '-' + std::string(userSid);
  return name;
}

}  // namespace tovrel
