# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The install tree as a software centre's catalog has it: appstreamcli
compose run on it, and what GNOME Software and Discover read from the
catalog, against literals.

    python3 test_compose.py BUILD_DIR
"""

import datetime
import gzip
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD_DIR = None
APP_ID = "example.kelvarion.kelvarion"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class ComposeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        root = os.path.join(cls.scratch, "root")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", "/usr"], check=True,
                       env=dict(os.environ, DESTDIR=root), stdout=subprocess.DEVNULL)
        cls.result = os.path.join(cls.scratch, "result")
        compose = subprocess.run(["appstreamcli", "compose", "--origin=kelvarion", f"--result-root={cls.result}",
                                  root], capture_output=True, text=True)
        cls.compose = compose
        catalogs = glob.glob(os.path.join(cls.result, "usr/share/swcatalog/xml/kelvarion.xml.gz")) \
            + glob.glob(os.path.join(cls.result, "usr/share/app-info/xmls/kelvarion.xml.gz"))
        cls.catalog = catalogs[0] if catalogs else None

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def component(self):
        # Without the package appstream-compose, appstreamcli says so here.
        self.assertEqual(self.compose.returncode, 0, self.compose.stdout + self.compose.stderr)
        self.assertIsNotNone(self.catalog, "no catalog written")
        with gzip.open(self.catalog) as catalog:
            components = ElementTree.parse(catalog).getroot().findall("component")
        self.assertEqual([c.findtext("id") for c in components], [APP_ID])
        return components[0]

    def texts(self, component, tag):
        return {element.get(XML_LANG): element.text for element in component.findall(tag)}

    def test_names_summaries_categories(self):
        component = self.component()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(self.texts(component, "name"), {None: "Kelvarion", "ru": "Kelvarion"})
        self.assertEqual(self.texts(component, "summary"),
                         {None: "Periodic table with melting points", "ru": "Температуры плавления элементов"})
        self.assertEqual([c.text for c in component.findall("categories/category")], ["Education", "Chemistry"])
        developer = component.findtext("developer/name") or component.findtext("developer_name")
        self.assertEqual(developer, "Kelvarion developers")
        self.assertEqual({(c.get("scheme_preference"), c.text) for c in component.findall("branding/color")},
                         {("light", "#c0c0da"), ("dark", "#0000cc")})

    def test_release(self):
        releases = self.component().findall("releases/release")
        self.assertEqual(len(releases), 1)
        release = releases[0]
        self.assertEqual(release.get("version"), "1.00")
        when = release.get("timestamp")
        date = datetime.datetime.fromtimestamp(int(when), datetime.timezone.utc).date() if when \
            else datetime.date.fromisoformat(release.get("date"))
        self.assertEqual(date, datetime.date(2026, 12, 22))

    def test_icon(self):
        component = self.component()
        cached = {icon.get("width"): icon.text for icon in component.findall("icon") if icon.get("type") == "cached"}
        # 64 and 128 are the sizes software centres ask for. appstream-compose
        # 0.16 to 1.0 caches them as PNG; testing's caches them as JPEG XL.
        magic = {"png": (b"\x89PNG\r\n\x1a\n",), "jxl": (b"\xff\x0a", b"\x00\x00\x00\x0cJXL \r\n\x87\n")}
        for size in ("64", "128"):
            name = cached.get(size, "")
            stem, _, kind = name.rpartition(".")
            self.assertEqual(stem, APP_ID, f"no {size} px icon cached: {cached}")
            self.assertIn(kind, magic, name)
            path = os.path.join(self.result, f"usr/share/swcatalog/icons/kelvarion/{size}x{size}/{name}")
            with open(path, "rb") as icon:
                head = icon.read(12)
            self.assertTrue(head.startswith(magic[kind]), f"{path} is not {kind}: {head!r}")
        self.assertIn(APP_ID, [icon.text for icon in component.findall("icon") if icon.get("type") == "stock"])


if __name__ == "__main__":
    BUILD_DIR = sys.argv.pop(1)
    unittest.main()
