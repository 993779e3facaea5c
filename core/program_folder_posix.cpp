#include "program_folder.h"

#include <unistd.h>  // readlink

#include <vector>

namespace tovrel {

std::string ExecutableFolder() {
  // readlink does not say whether it cut the name, so grow until it fits.
  for (std::size_t size = 256; size <= (1u << 20); size *= 2) {
    std::vector<char> buffer(size);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<std::size_t>(n));
      return path.substr(0, path.rfind(kPathSeparator) + 1);
    }
  }
  return {};
}

}  // namespace tovrel
