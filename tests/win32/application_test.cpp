#include "ui/win32/application.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The system's own lower case, beyond ASCII too.
TEST(Application, TitleFromTheExecutablesPath) {
  EXPECT_EQ(ApplicationTitleFromPath(L"C:\\Program Files\\Tovrel\\ABC.DEF.EXE"), L"Abc");
  EXPECT_EQ(ApplicationTitleFromPath(L"C:\\Tovrel\\tovrel.exe"), L"tovrel");
  EXPECT_EQ(ApplicationTitleFromPath(L"D:\\\u010Cas\\\u017DLT\u00DD \u010CAJ.EXE"),
            L"\u017Dlt\u00FD \u010Daj");
}

}  // namespace
}  // namespace tovrel
