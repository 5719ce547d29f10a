// cubedemo.exe's resources as Windows reads them: the icon that freeglut gives its windows by the
// name GLUT_ICON, made of the installed icons' pictures, and the version information that
// Explorer's Properties show. The exe is read as a data file, beside this test's folder.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <winver.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// cubedemo.exe of this build: one folder up from the test's own exe.
std::wstring demoExe() {
  std::vector<wchar_t> path(MAX_PATH);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::wstring folder(path.data(), length);
  folder.resize(folder.find_last_of(L"\\/"));
  return folder + L"\\..\\cubedemo.exe";
}

// An icon group's directory entry as it is stored in the resource (2-byte packed).
#pragma pack(push, 2)
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return L"(none)";
  }
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

TEST(Resources, TheIconIsTheInstalledPicturesUnderFreeglutsName) {
  HMODULE exe = LoadLibraryExW(demoExe().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr) << "cannot open cubedemo.exe";
  HRSRC group = FindResourceW(exe, L"GLUT_ICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr) << "no icon group named GLUT_ICON";
  const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(exe, group)));
  const int sizes[] = {16, 32, 48, 128, 256};
  ASSERT_EQ(header->count, std::size(sizes));
  const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ(entries[i].width, sizes[i] % 256) << "icon " << i;  // 256 is written as 0
    EXPECT_EQ(entries[i].height, sizes[i] % 256) << "icon " << i;
    HRSRC picture = FindResourceW(exe, MAKEINTRESOURCEW(entries[i].id), MAKEINTRESOURCEW(3));
    ASSERT_NE(picture, nullptr) << "icon " << entries[i].id << " is missing";
    ASSERT_EQ(SizeofResource(exe, picture), entries[i].bytes);
    const void* bytes = LockResource(LoadResource(exe, picture));
    EXPECT_EQ(std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8), 0) << "icon " << i << " is no PNG";
  }
  // What freeglut's window class takes, at each size the system asks for.
  for (const int size : sizes) {
    HICON icon = static_cast<HICON>(LoadImageW(exe, L"GLUT_ICON", IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << "the icon does not load at " << size;
    if (icon != nullptr)
      DestroyIcon(icon);
  }
  FreeLibrary(exe);
}

TEST(Resources, TheVersionInformationNamesTheProductItsVersionAndCopyright) {
  const std::wstring exe = demoExe();
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &unused);
  ASSERT_GT(size, 0u) << "cubedemo.exe has no version information";
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(CUBEDEMO_VERSION_MINOR, CUBEDEMO_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, CUBEDEMO_VERSION_PATCH)));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(versionString(info, L"ProductName"), L"Cube Demo");
  EXPECT_EQ(versionString(info, L"ProductVersion"), CUBEDEMO_VERSION);
  EXPECT_EQ(versionString(info, L"FileVersion"), CUBEDEMO_VERSION);
  EXPECT_EQ(versionString(info, L"OriginalFilename"), L"cubedemo.exe");
  EXPECT_EQ(versionString(info, L"LegalCopyright"), L"Copyright (c) 2026 the cubedemo authors");
}

}  // namespace
