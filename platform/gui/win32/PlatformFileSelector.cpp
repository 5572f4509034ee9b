// The file selector on Windows: the system's open and save dialogs, owned by
// the top-level window that holds the frame. Paths travel as UTF-8 in the kit
// and as UTF-16 in the dialogs.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/controls/PlatformFileSelector.h"
#include "platform/gui/core/PlatformFrame.h"

namespace {

std::wstring widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return wide;
}

std::string narrow(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string result(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], n, nullptr, nullptr);
  result.resize(static_cast<size_t>(n - 1));
  return result;
}

// Room for many names when several files may be chosen.
constexpr size_t kNameBuffer = 32768;

class Win32FileSelector : public CNewFileSelector {
 public:
  Win32FileSelector(CFrame* parent, Style style) : CNewFileSelector(parent, style) {}

 protected:
  bool runModalInternal() override {
    // "description (*.ext)" NUL "*.ext" NUL ... NUL
    std::wstring filter;
    for (const CFileExtension& e : getFileExtensions()) {
      const std::wstring ext = widen(e.getExtension());
      filter += widen(e.getDescription()) + L" (*." + ext + L")";
      filter.push_back(L'\0');
      filter += L"*." + ext;
      filter.push_back(L'\0');
    }
    filter.push_back(L'\0');

    std::vector<wchar_t> names(kNameBuffer, L'\0');
    const std::wstring defaultName = widen(getDefaultSaveName());
    if (getStyle() == kSelectSaveFile && defaultName.size() < kNameBuffer - 1) {
      std::copy(defaultName.begin(), defaultName.end(), names.begin());
    }
    const std::wstring title = widen(getTitle());
    const std::wstring folder = widen(getInitialDirectory());
    const CFileExtension* defaultExtension = getDefaultExtension();
    const std::wstring extension = defaultExtension != nullptr ? widen(defaultExtension->getExtension()) : std::wstring();

    HWND owner = nullptr;
    if (getParent() != nullptr) {
      HWND host = static_cast<HWND>(getParent()->getSystemWindow());
      if (host != nullptr && IsWindow(host)) owner = GetAncestor(host, GA_ROOT);
    }

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = getFileExtensions().empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = static_cast<DWORD>(names.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

    if (getStyle() == kSelectSaveFile) {
      dialog.Flags |= OFN_OVERWRITEPROMPT;
      if (!GetSaveFileNameW(&dialog)) return false;
      selectedFiles.push_back(narrow(names.data()));
      return true;
    }
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (getAllowMultiFileSelection()) dialog.Flags |= OFN_ALLOWMULTISELECT;
    if (!GetOpenFileNameW(&dialog)) return false;
    // One file: its full path. Several: the folder, then each name, each
    // ended by a NUL, the list by a second NUL.
    const wchar_t* first = names.data();
    const wchar_t* next = first + wcslen(first) + 1;
    if (*next == L'\0') {
      selectedFiles.push_back(narrow(first));
      return true;
    }
    std::wstring base(first);
    if (!base.empty() && base.back() != L'\\') base.push_back(L'\\');
    while (*next != L'\0' && next < names.data() + names.size()) {
      selectedFiles.push_back(narrow((base + next).c_str()));
      next += wcslen(next) + 1;
    }
    return !selectedFiles.empty();
  }
};

}  // namespace

CNewFileSelector* createPlatformFileSelector(CFrame* parent, CNewFileSelector::Style style) {
  // A frame without a window of its own (offscreen, or its host window could
  // not take it) has no user to ask.
  if (parent == nullptr || parent->getPlatformFrame() == nullptr) return nullptr;
  if (parent->getPlatformFrame()->getNativeHandle() == nullptr) return nullptr;
  return new Win32FileSelector(parent, style);
}
