// protocol.com, the console twin of the Windows program protocol.exe. cmd and PowerShell
// take a .com before an .exe of the same name, so "protocol --check …" in a console runs
// this: it runs protocol.exe beside it with the same arguments and the console's own
// standard handles, waits for it, and ends with its exit status. The window program alone
// would return the prompt at once and leave %ERRORLEVEL% at 0. It holds no rule of its own
// and links nothing but the system.

#include <windows.h>

#include <string>

namespace {

// The command line without its first word, the name this twin was started by.
const wchar_t *Arguments(const wchar_t *line) {
  bool quoted = false;
  for (; *line != L'\0'; ++line) {
    if (*line == L'"') quoted = !quoted;
    if (!quoted && (*line == L' ' || *line == L'\t')) break;
  }
  return line;
}

void Say(const wchar_t *text) {
  DWORD written = 0;
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (!WriteConsoleW(err, text, DWORD(wcslen(text)), &written, nullptr)) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(bytes > 0 ? bytes - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    WriteFile(err, utf8.data(), DWORD(utf8.size()), &written, nullptr);
  }
}

}  // namespace

int wmain() {
  std::wstring program(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()));
  if (length == 0 || length >= program.size() || length < 4) {
    Say(L"Program nelze spustit: nelze zjistit jeho složku.\r\n");
    return 2;
  }
  program.resize(length);
  program.replace(program.size() - 4, 4, L".exe");
  std::wstring line = L"\"" + program + L"\"" + Arguments(GetCommandLineW());

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // Ctrl+C reaches the program, which shares this console; the twin waits for its end.
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    Say((L"Program nelze spustit: " + program + L" nelze spustit.\r\n").c_str());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return int(status);
}
