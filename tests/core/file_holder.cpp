// Another program that holds a file open, as a search indexer, a virus scanner
// or an editor does: file_holder PATH SHARING EVENTS.
// SHARING is the share mode of its read handle, any of "r", "w" and "d"
// (read, write, delete; "-" for none). Once the file is open it signals the
// event "EVENTS.held" and waits for "EVENTS.release" (at most a minute), then
// closes the file and ends. Exit code 0, or 2 when the file would not open.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 1;
  DWORD share = 0;
  for (const wchar_t* c = argv[2]; *c != L'\0'; ++c) {
    if (*c == L'r') share |= FILE_SHARE_READ;
    if (*c == L'w') share |= FILE_SHARE_WRITE;
    if (*c == L'd') share |= FILE_SHARE_DELETE;
  }
  const std::wstring events = argv[3];
  const HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L".held").c_str());
  const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (events + L".release").c_str());
  if (held == nullptr || release == nullptr) return 1;
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  SetEvent(held);
  WaitForSingleObject(release, 60000);
  CloseHandle(file);
  return 0;
}
