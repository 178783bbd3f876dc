#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#endif

// The program's arguments as UTF-8 text, as the rest of the tool takes
// names. Windows hands main() its arguments in the ANSI code page, where a
// file in a folder named "Żółć" loses its letters; there the wide command
// line is converted instead. Elsewhere the arguments stay as they came.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv)
    {
#ifdef _WIN32
        int count = 0;
        if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
            for (int i = 0; i < count; ++i)
                texts.push_back(ToUtf8(wide[i]));
            LocalFree(wide);
        }
        if (texts.empty())
#endif
            texts.assign(argv, argv + argc);
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int Count() const { return static_cast<int>(texts.size()); }
    char** Values() { return pointers.data(); }

private:
#ifdef _WIN32
    static std::string ToUtf8(const wchar_t* text)
    {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        if (size <= 1)
            return {};
        std::string utf8(static_cast<size_t>(size - 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
        return utf8;
    }
#endif

    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

// The console shows what the program writes as UTF-8 (its texts are
// Polish). Only Windows needs telling.
inline void UseUtf8Console()
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
}
