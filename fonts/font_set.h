// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct _FcConfig;

namespace kelvarion {

// The faces the program and its built-in pictures are drawn with and the
// rendering they are drawn in: one fontconfig configuration, made in memory
// for the program and written out as a file for everything that draws at
// build or test time (FONTCONFIG_FILE). Qt's font database then reads a
// handful of faces, whatever else a desktop has installed, and no system
// configuration file at all.
class FontSet
{
public:
    // The system's font folders and the caches fontconfig keeps of them, as
    // found when the program was configured.
    static std::vector<std::string> systemFolders();
    static std::vector<std::string> systemCacheFolders();
    // The set as a configuration file: the folders, the families accepted,
    // the rendering and the generic families, with the caches read (and, by
    // fontconfig's tools, written) in cacheFolders.
    static std::string configurationFile(const std::vector<std::string> &folders,
                                         const std::vector<std::string> &cacheFolders);

    // Made from the caches of the folders and their subfolders. A folder
    // whose cache is missing or older than the folder is left out, never
    // scanned: that would read every face in it and write a cache.
    FontSet(const std::vector<std::string> &folders, const std::vector<std::string> &cacheFolders);
    ~FontSet();
    FontSet(const FontSet &) = delete;
    FontSet &operator=(const FontSet &) = delete;

    // The files of the faces taken.
    std::vector<std::string> files() const;
    // Whether it holds the dialog face, without which it is not used.
    bool hasDialogFace() const;
    // Makes the set fontconfig's current configuration, which Qt's font
    // database then reads instead of the system's; false, and nothing done,
    // where it lacks the dialog face.
    bool makeCurrent();

    // For the program, before the toolkit's first use of fonts: the set made
    // current, or, where the dialog face is not found, the system's
    // configuration left to stand in, as said once on errors.
    static bool useOrFallBack(const std::vector<std::string> &folders, const std::vector<std::string> &cacheFolders,
                              std::FILE *errors);

private:
    _FcConfig *m_config = nullptr;
};

} // namespace kelvarion
