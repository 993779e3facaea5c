/*
 * Picks the folder that holds the settings: the program's own or, outside Windows, one built from
 * the environment, where the first absolute candidate wins.
 */
#include "settings_folder.h"

#ifndef _WIN32
#include <pwd.h>     // getpwuid
#include <unistd.h>  // getuid
#endif

#include <cstdlib>  // getenv

#include "premene.h"

namespace tovrel {
namespace {

bool Absolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string WithSlash(std::string folder) {
  // back() needs a non-empty string. Callers pass only paths that Absolute accepted, so the
  // shortest is "/", which stays as it is.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ConfigHomeSettingsFolder(const char* xdgConfigHome, const char* home,
                                     const char* accountHome) {
  if (Absolute(xdgConfigHome)) return WithSlash(xdgConfigHome) + "tovrel/";
  if (Absolute(home)) return WithSlash(home) + ".config/tovrel/";
  if (Absolute(accountHome)) return WithSlash(accountHome) + ".config/tovrel/";
  return {};
}

std::string SettingsFolder() {
#ifndef _WIN32
  if (SettingsPlaceInUse == SettingsPlace::kConfigHome) {
    const char* home = std::getenv("HOME");
    const char* accountHome = nullptr;
    if (!Absolute(home)) {
      const passwd* account = ::getpwuid(::getuid());
      // pw_dir points into storage that a later account lookup may overwrite, so it is used at
      // once.
      if (account != nullptr) accountHome = account->pw_dir;
    }
    return ConfigHomeSettingsFolder(std::getenv("XDG_CONFIG_HOME"), home, accountHome);
  }
#endif
  return premene::ProgramFolder;
}

}  // namespace tovrel
