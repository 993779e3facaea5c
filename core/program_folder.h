#pragma once
// Where the program lives: the settings file and the pictures lie beside the executable.

#include <string>

namespace tovrel {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// The running executable's folder in UTF-8, ending with kPathSeparator:
/// "C:\Users\eva\Tovrel\" on Windows (GetModuleFileNameW), "/home/eva/tovrel/" on
/// Linux (/proc/self/exe). Empty when the system does not tell.
std::string ExecutableFolder();

}  // namespace tovrel
