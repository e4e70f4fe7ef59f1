#!/usr/bin/env python3
"""The user's guide as a reader's browser gets it, offline from the folder it
is installed in: each page well-formed HTML in its language, every file and
section it points to there, nothing fetched from elsewhere, the pages of the
languages alike in their sections, and the whole folder small.

  guide_check.py pages FOLDER
      the pages guide_ru.html and guide_en.html in FOLDER
  guide_check.py options FOLDER PROGRAM
      every --option that the pages' section "scan" names is one that
      PROGRAM --help lists (lunokrai-scan's), and each page's table of
      options (<table class="options">) has a row for every one of them

Exits with status 1 and a line per fault on standard error."""

import os
import re
import struct
import subprocess
import sys
from html.parser import HTMLParser
from urllib.parse import urlsplit

PAGES = {"guide_ru.html": "ru", "guide_en.html": "en"}
# The most the folder may weigh, pictures and all: it goes into every
# package and every Windows zip.
MAX_FOLDER_BYTES = 300 * 1024
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Attributes that load or point at something.
ADDRESS_ATTRIBUTES = {"href", "src", "srcset", "poster", "data", "action"}


class Page(HTMLParser):
    """One page read through: its faults, ids, links and text."""

    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.faults = []
        self.open = []
        self.ids = []
        self.addresses = []  # (tag, attribute, value)
        self.images = []  # (src, width, height, alt)
        self.html_lang = None
        self.charset = None
        self.title = None
        self.in_title = False
        self.doctype = None
        self.sections = []  # the ids of the <section> elements around
        self.section_text = {}  # a section's id: its text
        self.in_options = False  # in <table class="options">
        self.cell = 0  # the cell of the row, from 1
        self.option_cells = []  # the first cell's text of each row of options

    def fault(self, what):
        line, _ = self.getpos()
        self.faults.append(f"{self.name}:{line}: {what}")

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "html":
            self.html_lang = attributes.get("lang")
        if tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"]
        if tag == "title":
            self.in_title = True
            self.title = ""
        if tag == "script":
            self.fault("a script: the guide runs none")
        for name, value in attrs:
            if name.startswith("on"):
                self.fault(f"an event handler {name}=")
            if name == "id":
                self.ids.append(value)
            if name in ADDRESS_ATTRIBUTES:
                self.addresses.append((tag, name, value or ""))
        if tag == "img":
            self.images.append((attributes.get("src"), attributes.get("width"), attributes.get("height"),
                                attributes.get("alt")))
        if tag == "section":
            self.sections.append(attributes.get("id"))
        if tag == "table" and "options" in (attributes.get("class") or "").split():
            self.in_options = True
        if self.in_options and tag == "tr":
            self.cell = 0
        if self.in_options and tag == "td":
            self.cell += 1
            if self.cell == 1:
                self.option_cells.append("")
        if tag not in VOID:
            self.open.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.fault(f"<{tag}/> is no element that may close itself")
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"</{tag}> closes an element that has no end")
            return
        if not self.open:
            self.fault(f"</{tag}> closes nothing")
            return
        opened, line = self.open.pop()
        if opened != tag:
            self.fault(f"</{tag}> closes <{opened}> of line {line}")
        if tag == "title":
            self.in_title = False
        if tag == "section" and self.sections:
            self.sections.pop()
        if tag == "table":
            self.in_options = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data
        for section in self.sections:
            self.section_text[section] = self.section_text.get(section, "") + data
        if self.in_options and self.cell == 1:
            self.option_cells[-1] += data

    def finish(self):
        self.close()
        for tag, line in self.open:
            self.faults.append(f"{self.name}:{line}: <{tag}> is never closed")


def read_page(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        page = Page(name)
        page.feed(file.read())
        page.finish()
    return page


def png_size(path):
    """(width, height) from a PNG's header; None for a file that is no PNG."""
    with open(path, "rb") as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def page_faults(folder, name, language, pages):
    page = pages[name]
    faults = list(page.faults)
    if (page.doctype or "").lower() != "doctype html":
        faults.append(f"{name}: no <!DOCTYPE html>")
    if page.html_lang != language:
        faults.append(f"{name}: <html lang=\"{page.html_lang}\">, not \"{language}\"")
    if (page.charset or "").lower() != "utf-8":
        faults.append(f"{name}: no <meta charset=\"utf-8\">")
    if not (page.title or "").strip():
        faults.append(f"{name}: no <title>, or an empty one")
    for duplicate in sorted({i for i in page.ids if page.ids.count(i) > 1}):
        faults.append(f"{name}: the id \"{duplicate}\" more than once")
    for tag, attribute, value in page.addresses:
        parts = urlsplit(value)
        if parts.scheme or parts.netloc:
            faults.append(f"{name}: <{tag} {attribute}=\"{value}\"> leads outside the guide's folder")
            continue
        target = parts.path or name
        if parts.path:
            if parts.path.startswith("/") or ".." in parts.path.split("/"):
                faults.append(f"{name}: <{tag} {attribute}=\"{value}\"> leaves the guide's folder")
                continue
            if not os.path.isfile(os.path.join(folder, parts.path)):
                faults.append(f"{name}: <{tag} {attribute}=\"{value}\">: no file {parts.path} in {folder}")
                continue
        if parts.fragment:
            if target not in pages:
                faults.append(f"{name}: <{tag} {attribute}=\"{value}\">: a section of a file that is no page")
            elif parts.fragment not in pages[target].ids:
                faults.append(f"{name}: <{tag} {attribute}=\"{value}\">: {target} has no id \"{parts.fragment}\"")
    for src, width, height, alt in page.images:
        if not (alt or "").strip():
            faults.append(f"{name}: <img src=\"{src}\"> has no text for those who cannot see it (alt)")
        path = os.path.join(folder, src or "")
        if os.path.isfile(path):
            size = png_size(path)
            if size is None:
                faults.append(f"{name}: {src} is no PNG")
            elif (width, height) != (str(size[0]), str(size[1])):
                faults.append(f"{name}: <img src=\"{src}\"> says {width} × {height}, the picture is "
                              f"{size[0]} × {size[1]}")
    return faults


def check_pages(folder):
    pages = {name: read_page(folder, name) for name in PAGES if os.path.isfile(os.path.join(folder, name))}
    faults = [f"no {name} in {folder}" for name in PAGES if name not in pages]
    for name, language in PAGES.items():
        if name in pages:
            faults += page_faults(folder, name, language, pages)
    # Each language's page has the same sections, so that the guide tells
    # the same in each.
    if len(pages) == len(PAGES):
        ids = {name: set(page.ids) for name, page in pages.items()}
        first = next(iter(ids))
        for name in ids:
            for missing in sorted(ids[first] - ids[name]):
                faults.append(f"{name}: no section \"{missing}\", which {first} has")
            for extra in sorted(ids[name] - ids[first]):
                faults.append(f"{name}: a section \"{extra}\", which {first} has not")
    weight = sum(os.path.getsize(os.path.join(folder, entry)) for entry in os.listdir(folder))
    if weight > MAX_FOLDER_BYTES:
        faults.append(f"{folder} weighs {weight} bytes, more than {MAX_FOLDER_BYTES}")
    return faults


def check_options(folder, program):
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    listed = set(re.findall(r"--[a-z][a-z-]*", help_text))
    faults = []
    for name in PAGES:
        page = read_page(folder, name)
        named = set(re.findall(r"--[a-z][a-z-]*", page.section_text.get("scan", "")))
        tabled = set(re.findall(r"--[a-z][a-z-]*", " ".join(page.option_cells)))
        for option in sorted(named - listed):
            faults.append(f"{name}: names {option}, which {os.path.basename(program)} --help does not list")
        for option in sorted(listed - tabled):
            faults.append(f"{name}: its table of options has no row for {option}, which "
                          f"{os.path.basename(program)} --help lists")
    return faults


def main(arguments):
    if len(arguments) >= 2 and arguments[0] == "pages":
        faults = check_pages(arguments[1])
    elif len(arguments) == 3 and arguments[0] == "options":
        faults = check_options(arguments[1], arguments[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{arguments[0]} of the guide in {arguments[1]}: {'OK' if not faults else f'{len(faults)} faults'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
