// The Windows program until its windows are built: it says so and ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxW(nullptr, L"Okn\u00e1 programu Tovrel pre Windows e\u0161te nie s\u00fa hotov\u00e9.",
              L"tovrel", MB_OK | MB_ICONINFORMATION);
  return 0;
}
