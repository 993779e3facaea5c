#pragma once
// The picture loader of the main window: a Windows bitmap file, read from disk
// at every call. The shared header checks give the loader's messages (see
// ui/common/bitmap_header.h); Qt decodes.

#include <QImage>
#include <string>

#include "ui/common/bitmap_header.h"

namespace tovrel {

/// Reads and decodes the bitmap at the full path (UTF-8); throws tovrel::Exception.
/// An empty file gives an empty picture (a null QImage).
QImage LoadBitmapFile(const std::string& path);

}  // namespace tovrel
