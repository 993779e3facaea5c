/*
 * Turns an error code and an attempt number into a wait from the fixed table, or -1.
 */
#include "held_file_retry.h"

#include <cstddef>  // size_t

#include "errors.h"

namespace tovrel {

namespace {
constexpr int kLockViolation = 33;
}  // namespace

bool IsHeldFileError(int error) {
  return error == kAccessDenied || error == kSharingViolation || error == kLockViolation;
}

int HeldFileRetryDelayMs(int error, int attempt) {
  // Attempts 0 to 6 index the seven waits; attempt 7 gives -1.
  if (!IsHeldFileError(error) || attempt < 0 ||
      static_cast<std::size_t>(attempt) >= kHeldFileRetryDelaysMs.size()) {
    return -1;
  }
  return kHeldFileRetryDelaysMs[static_cast<std::size_t>(attempt)];
}

}  // namespace tovrel
