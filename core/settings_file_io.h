#pragma once
// How the settings file reaches the disk: one implementation per platform
// (settings_file_posix.cpp, settings_file_win32.cpp). Each keeps the file open
// only inside its call, shows the handle in premene::SettingsFile while the
// settings are read or written, and closes it before an error passes.

#include <string>
#include <string_view>

#include "premene.h"
#include "settings_file.h"
#include "settings_folder.h"

namespace tovrel {

/// Empty when the user's configuration folder is to hold it but none is known.
inline std::string SettingsPath() {
  const std::string folder = SettingsFolder();
  if (folder.empty() && SettingsPlaceInUse == SettingsPlace::kConfigHome) return {};
  return folder + kSettingsFileName;
}

/// True when a file, not a directory, is at SettingsPath().
bool SettingsFileExists();

/// The whole file, read while others may read it but not write it.
/// Throws EInOutError with the code of the error table.
std::string ReadSettingsFile();

/// Replaces the file with the bytes, or creates it: a temporary file in the
/// same folder, flushed to disk, then put in place of the old one. A read-only
/// file is refused, and so is one that another program holds in a way the
/// system does not let the replace pass, after a moment's wait for it to let
/// go. On any failure the old file stays whole and no temporary file is left.
/// Throws EInOutError.
void WriteSettingsFile(std::string_view content);

}  // namespace tovrel
