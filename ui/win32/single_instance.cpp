#include "ui/win32/single_instance.h"

#include <sddl.h>  // ConvertSidToStringSidW

#include <string>
#include <vector>

#include "ui/common/single_instance.h"

namespace tovrel {
namespace {

// How long a second start waits for the first's window to answer; the first
// may be busy starting on a loaded machine.
constexpr UINT kAskTimeoutMs = 5000;

// The user's SID as text ("S-1-5-21-..."); empty when the token cannot be read.
std::string UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::string sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  wchar_t* text = nullptr;
  if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
    for (const wchar_t* c = text; *c != L'\0'; ++c) sid += static_cast<char>(*c);  // ASCII
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// Asks each main window of the program in the session to show itself, until
// one says it did; a window of another program of the same class does not.
bool AskToShow() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, kMainWindowClass, kMainWindowCaption)) !=
         nullptr) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // This start was the user's act: its right to bring a window forward goes
    // to the first.
    AllowSetForegroundWindow(process);
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, ShowRequestMessage(), 0, 0, SMTO_ABORTIFHUNG, kAskTimeoutMs,
                            &answer) != 0 &&
        static_cast<LRESULT>(answer) == kShownAnswer) {
      return true;
    }
  }
  return false;
}

}  // namespace

UINT ShowRequestMessage() {
  static const UINT message = RegisterWindowMessageW(L"org.tovrel.Tovrel.Show");
  return message;
}

SessionInstance::SessionInstance() {
  const std::string ascii = MutexName(UserSid());
  const std::wstring name(ascii.begin(), ascii.end());
  const auto claim = [&] {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return Claim::kUnavailable;  // not ours to hold: the program runs
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
      CloseHandle(mutex);
      return Claim::kTaken;
    }
    mutex_ = mutex;
    return Claim::kOurs;
  };
  const InstanceMeans means{claim, AskToShow, [] { Sleep(kClaimPauseMs); }};
  shownThere_ = StartInstance(means) == InstanceStart::kShownThere;
}

SessionInstance::~SessionInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace tovrel
