// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts/font_set.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace kelvarion {

namespace {

// Must also stand in kFamilies: addFromCache drops any other family, and hasDialogFace would then
// never find it.
const char kDialogFamily[] = "Liberation Sans";
const char kDialogFacePackage[] = "fonts-liberation";

// The Liberation faces the program draws with, and DejaVu, which stands in
// where one of them is missing.
const std::vector<std::string> kFamilies = {
    "Liberation Serif", "Liberation Sans", "Liberation Sans Narrow", "Liberation Mono",
    "DejaVu Serif",     "DejaVu Sans",     "DejaVu Sans Mono",       "DejaVu Math TeX Gyre",
};

// Debian's defaults, said here so that no host's choice changes them; and the
// generic families as fontconfig's own 60-latin.conf orders the faces taken,
// for the one that stands in where a face is missing.
const char kRenderingAndGenericFamilies[] = R"(  <match target="pattern">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
)";

// Splits at colons and drops empty items: "/a::/b" gives "/a" and "/b", and an empty list gives
// none. After the last colon find returns npos, which min turns into the end of the text; begin
// then passes the size and the loop stops.
std::vector<std::string> splitList(const char *list)
{
    std::vector<std::string> items;
    const std::string text(list);
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find(':', begin), text.size());
        if (end > begin)
            items.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

// Enough for text between tags, the one place the folders and families go; quotes would need
// escaping only inside an attribute.
std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string cacheFolderElements(const std::vector<std::string> &cacheFolders)
{
    std::string xml;
    for (const std::string &folder : cacheFolders)
        xml += "  <cachedir>" + escaped(folder) + "</cachedir>\n";
    return xml;
}

// A face can carry several family names, so each is tried until fontconfig reports no further one.
// The comparison is exact, case included. The string read belongs to the pattern and is not freed
// here.
bool isOneOf(FcPattern *face, const std::vector<std::string> &families)
{
    FcChar8 *family = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (std::find(families.begin(), families.end(), reinterpret_cast<const char *>(family)) != families.end())
            return true;
    }
    return false;
}

// The faces of the families taken from a folder's cache, and its subfolders'.
void addFromCache(FcConfig *config, FcFontSet *faces, const FcChar8 *folder, int depth)
{
    // A folder's subfolders are listed in its cache; a link round would not end.
    constexpr int kDeepest = 16;
    // The folders given start at depth 0, so those up to 16 levels below them are read and the
    // 17th ends the descent. No cache means nothing is added, for its subfolders either.
    FcCache *cache = depth > kDeepest ? nullptr : FcDirCacheLoad(folder, config, nullptr);
    if (!cache)
        return;
    FcFontSet *cached = FcCacheCopySet(cache);
    for (int i = 0; cached && i < cached->nfont; ++i) {
        FcPattern *face = cached->fonts[i];
        if (isOneOf(face, kFamilies)) {
            // FcFontSetAdd takes over a reference without adding one. This extra one keeps the
            // face alive in faces when the copied set is destroyed below.
            FcPatternReference(face);
            FcFontSetAdd(faces, face);
        }
    }
    if (cached)
        FcFontSetDestroy(cached);
    // The subfolder names point into the cache, so it is unloaded only after the last of them has
    // been followed.
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
        addFromCache(config, faces, FcCacheSubdir(cache, i), depth + 1);
    FcDirCacheUnload(cache);
}

} // namespace

std::vector<std::string> FontSet::systemFolders()
{
    return splitList(KELVARION_FONT_DIRS);
}

std::vector<std::string> FontSet::systemCacheFolders()
{
    return splitList(KELVARION_FONT_CACHE_DIRS);
}

std::string FontSet::configurationFile(const std::vector<std::string> &folders,
                                       const std::vector<std::string> &cacheFolders)
{
    std::string xml = "<?xml version=\"1.0\"?>\n"
                      "<!-- Written by the build from fonts/font_set.cpp, the program's own font set. -->\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig>\n";
    for (const std::string &folder : folders)
        xml += "  <dir>" + escaped(folder) + "</dir>\n";
    // fontconfig looks at the accepted patterns before the rejected ones, so the listed families
    // stay although the rejection below covers every face.
    xml += "  <selectfont>\n    <acceptfont>\n";
    for (const std::string &family : kFamilies)
        xml += "      <pattern><patelt name=\"family\"><string>" + escaped(family) + "</string></patelt></pattern>\n";
    // An empty pattern matches every face.
    xml += "    </acceptfont>\n    <rejectfont><pattern/></rejectfont>\n  </selectfont>\n";
    xml += cacheFolderElements(cacheFolders);
    xml += kRenderingAndGenericFamilies;
    xml += "</fontconfig>\n";
    return xml;
}

FontSet::FontSet(const std::vector<std::string> &folders, const std::vector<std::string> &cacheFolders)
    : m_config(FcConfigCreate())
{
    // No <dir>: the faces come from the caches below, never from a scan.
    // Besides the system's caches, the user's, where fontconfig wrote one
    // for a folder whose system cache had gone stale.
    const std::string xml = "<fontconfig>\n" + cacheFolderElements(cacheFolders)
        + "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n" + kRenderingAndGenericFamilies + "</fontconfig>\n";
    // Building with no folders leaves an empty system set for addFromCache to fill; before it
    // there is no set to add to. On failure the object stays without faces, and makeCurrent
    // refuses it.
    if (!m_config || !FcConfigParseAndLoadFromMemory(m_config, reinterpret_cast<const FcChar8 *>(xml.c_str()), FcTrue)
        || !FcConfigBuildFonts(m_config))
        return;
    FcFontSet *faces = FcConfigGetFonts(m_config, FcSetSystem);
    // These faces go straight into the configuration's own set, past any selectfont rule, so the
    // choice of families rests on isOneOf alone.
    for (const std::string &folder : folders)
        addFromCache(m_config, faces, reinterpret_cast<const FcChar8 *>(folder.c_str()), 0);
}

// The configuration is null here if it could not be created or if makeCurrent has handed it over.
FontSet::~FontSet()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

// One entry for each face, so a file that holds several faces is listed as many times. Empty once
// makeCurrent has succeeded, as the configuration is then no longer held here.
std::vector<std::string> FontSet::files() const
{
    std::vector<std::string> files;
    FcFontSet *faces = m_config ? FcConfigGetFonts(m_config, FcSetSystem) : nullptr;
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char *>(file));
    }
    return files;
}

bool FontSet::hasDialogFace() const
{
    FcFontSet *faces = m_config ? FcConfigGetFonts(m_config, FcSetSystem) : nullptr;
    for (int i = 0; faces && i < faces->nfont; ++i) {
        if (isOneOf(faces->fonts[i], {kDialogFamily}))
            return true;
    }
    return false;
}

// Works once: success gives the configuration up, so hasDialogFace is false on a second call and
// so is the result. That test also keeps a null configuration from reaching fontconfig.
bool FontSet::makeCurrent()
{
    if (!hasDialogFace() || !FcConfigSetCurrent(m_config))
        return false;
    // fontconfig holds its own reference to the current configuration.
    FcConfigDestroy(m_config);
    // Keeps the destructor from dropping a reference this object no longer owns.
    m_config = nullptr;
    return true;
}

bool FontSet::useOrFallBack(const std::vector<std::string> &folders, const std::vector<std::string> &cacheFolders,
                            std::FILE *errors)
{
    // The local object may go at return: after success fontconfig's reference keeps the
    // configuration alive, and after failure the destructor frees it with the current one
    // untouched.
    FontSet set(folders, cacheFolders);
    if (set.makeCurrent())
        return true;
    std::fprintf(errors,
                 "kelvarion: the windows' texts are drawn in %s, which this machine lacks "
                 "(the system's fonts stand in): install the Debian package %s.\n",
                 kDialogFamily, kDialogFacePackage);
    return false;
}

} // namespace kelvarion
