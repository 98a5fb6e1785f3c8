// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: writes the program's font set as a fontconfig file, for what
// draws at build and test time through FONTCONFIG_FILE:
//   kelvarion_write_font_set OUTPUT.conf BUILD_CACHE_DIR
#include "fonts/font_set.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.conf BUILD_CACHE_DIR\n", argv[0]);
        return 2;
    }
    std::vector<std::string> caches = kelvarion::FontSet::systemCacheFolders();
    caches.emplace_back(argv[2]);
    const std::string text = kelvarion::FontSet::configurationFile(kelvarion::FontSet::systemFolders(), caches);
    std::FILE *file = std::fopen(argv[1], "w");
    if (!file || std::fputs(text.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
