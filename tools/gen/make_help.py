"""Writes "HELP.TXT", the rules text the Help menu shows, from help_text.py.

Format: a section per game opens with "[Title]"; "<BR>" ends a page; a line starting with
"+" is a label shown in the left column beside the next line. Pages must fit the rule-help
dialog, so paragraphs are wrapped to the right column's width and whole entries are
flowed onto pages of a fixed number of rows.
"""
import textwrap

from artlib.games import TITLES
from help_text import GAMES

TEXT_WIDTH = 60
LABEL_WIDTH = 18
ROWS_PER_PAGE = 22
MAX_PAGES = 20


def entry_rows(label, paragraph):
    """The rows of one entry; the label line takes no row of its own."""
    if len(label) > LABEL_WIDTH:
        raise ValueError("label too long: " + label)
    lines = []
    for part in paragraph.split("\n"):
        lines += textwrap.wrap(part, TEXT_WIDTH, break_long_words=False, break_on_hyphens=False) or [""]
    if len(lines) > ROWS_PER_PAGE:
        raise ValueError("entry longer than a page: " + label)
    return (["+" + label] if label else []) + lines


def row_count(rows):
    return sum(1 for row in rows if not row.startswith("+"))


def paginate(entries):
    """Whole entries, separated by an empty row, on as few pages as fit."""
    pages, page = [], []
    for label, paragraph in entries:
        rows = entry_rows(label, paragraph)
        needed = row_count(rows) + (1 if page else 0)
        if page and row_count(page) + needed > ROWS_PER_PAGE:
            pages.append(page)
            page = []
        if page:
            page.append("")
        page += rows
    pages.append(page)
    if len(pages) > MAX_PAGES:
        raise ValueError("too many pages")
    return pages


def section_lines(title):
    lines = ["[" + title + "]"]
    for index, page in enumerate(paginate(GAMES[title])):
        if index:
            lines.append("<BR>")
        lines += page
    return lines


def help_text():
    lines = []
    for title in TITLES:
        lines += section_lines(title)
    return "\r\n".join(lines) + "\r\n"


def generate(out_dir):
    (out_dir / "HELP.TXT").write_bytes(help_text().encode("ascii"))
