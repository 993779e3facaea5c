#pragma once
// Where the settings file lies: beside the executable (ProgramFolder), as the
// portable folder has it, or, in a build installed under /usr where the
// program's folder is not writable, in the user's own configuration folder
// after the XDG base-directory rules.

#include <string>

namespace tovrel {

enum class SettingsPlace {
  kProgramFolder,  ///< set.dat beside the executable
  kConfigHome,     ///< $XDG_CONFIG_HOME/tovrel/set.dat, ~/.config/tovrel/set.dat by default
};

/// Chosen once at start, before the settings are first read.
inline SettingsPlace SettingsPlaceInUse = SettingsPlace::kProgramFolder;

/// The program's folder in the user's configuration folder, ending with "/".
/// A null, empty or relative value counts as unset, as the XDG base-directory
/// rules say. accountHome is the home folder of the user's account, for when
/// HOME is unusable. Empty when none of them gives an absolute folder.
///   "/x/cfg", "/home/eva", ...      -> "/x/cfg/tovrel/"
///   nullptr, "/home/eva", ...       -> "/home/eva/.config/tovrel/"
///   "cfg", "/home/eva", ...         -> "/home/eva/.config/tovrel/"
///   nullptr, nullptr, "/home/eva"   -> "/home/eva/.config/tovrel/"
///   nullptr, "rel", nullptr         -> ""
std::string ConfigHomeSettingsFolder(const char* xdgConfigHome, const char* home,
                                     const char* accountHome);

/// The folder of set.dat, ending with the path separator: ProgramFolder, or for
/// kConfigHome ConfigHomeSettingsFolder of this process's environment (empty
/// when it has none).
std::string SettingsFolder();

}  // namespace tovrel
