#pragma once
// The application title, formed from the executable's path, and the icon's tip.
// Texts are UTF-16 so that both front-ends hand theirs over unchanged.

#include <string>
#include <string_view>

namespace tovrel {

/// Lower-cases a text the way the front-end's toolkit does for the user's language.
using LowerCase = std::u16string (*)(std::u16string_view text);

/// The file name after the last "\" (or "/"), cut before its first ".", with every
/// character after the first in lower case; the first one stays as it is.
///   "C:\x\ABC.DEF.EXE" -> "Abc",  "/usr/bin/tovrel" -> "tovrel",  "/bin/.hidden" -> ""
std::u16string TitleFromExecutablePath(std::u16string_view path, LowerCase lower);

inline constexpr std::size_t kTrayTipLength = 63;  ///< the notification area's tip holds 63

/// The icon's tip: the title cut to its first 63 characters (never inside a
/// surrogate pair).
std::u16string TrayTip(std::u16string_view title);

}  // namespace tovrel
