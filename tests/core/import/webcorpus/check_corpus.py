#!/usr/bin/python3
"""Checks the saved-page corpus: every page has a well-formed expected file.

With --visible it also reports expected lines that do not occur in the page's
visible text (scripts, styles, templates and comments left out), which is how
a hand-made expectation is double-checked against its page.
"""
import html
import json
import re
import sys
from html.parser import HTMLParser
from pathlib import Path

HERE = Path(__file__).resolve().parent


def decode(raw):
    if raw.startswith(b'\xef\xbb\xbf'):
        return raw[3:].decode('utf-8')
    m = re.search(rb'<meta[^>]+charset=["\']?([\w-]+)', raw[:4096], re.I)
    charset = m.group(1).decode('ascii').lower() if m else 'utf-8'
    if charset in ('iso-8859-1', 'latin1', 'latin-1'):
        charset = 'windows-1252'
    return raw.decode(charset)


class VisibleText(HTMLParser):
    HIDDEN = {'script', 'style', 'template', 'noscript', 'head'}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.parts = []

    def handle_starttag(self, tag, attrs):
        if tag in self.HIDDEN:
            self.depth += 1
        self.parts.append(' ')

    def handle_endtag(self, tag):
        if tag in self.HIDDEN and self.depth:
            self.depth -= 1
        self.parts.append(' ')

    def handle_data(self, data):
        if not self.depth:
            self.parts.append(data)


def collapse(text):
    return re.sub(r'[ \t\r\n\f\u00a0]+', ' ', text).strip()


def check_expected(path):
    problems = []
    try:
        exp = json.loads(path.read_text(encoding='utf-8'))
    except (OSError, ValueError) as err:
        return ['unreadable: %s' % err], None
    if not isinstance(exp.get('title'), str) or not exp['title'].strip():
        problems.append('empty title')
    for key in ('ingredients', 'steps'):
        lines = exp.get(key)
        if not isinstance(lines, list) or not lines or not all(isinstance(x, str) and x.strip() for x in lines):
            problems.append('%s must be a non-empty list of non-empty strings' % key)
        elif any(x != collapse(x) for x in lines):
            problems.append('%s has uncollapsed whitespace' % key)
    if 'url' in exp and not re.match(r'^https?://', exp['url'] or ''):
        problems.append('url is not absolute')
    extra = set(exp) - {'title', 'ingredients', 'steps', 'url'}
    if extra:
        problems.append('unknown keys %s' % sorted(extra))
    return problems, exp


def main():
    visible = '--visible' in sys.argv
    pages = sorted(HERE.glob('*.html'))
    failures = 0
    for page in pages:
        problems, exp = check_expected(page.with_name(page.name[:-5] + '.expected.json'))
        size = page.stat().st_size
        if size < 10 * 1024:
            problems.append('page smaller than 10 KB')
        if problems:
            failures += 1
            print('%s: %s' % (page.name, '; '.join(problems)))
            continue
        if visible:
            parser = VisibleText()
            parser.feed(decode(page.read_bytes()))
            text = collapse(''.join(parser.parts))
            missing = [x for x in [exp['title']] + exp['ingredients'] + exp['steps']
                       if x not in text and not (x.endswith(':') and x[:-1] in text)]
            if missing:
                print('%s: not visible: %s' % (page.name, ' | '.join(missing[:4])))
    orphans = [p.name for p in HERE.glob('*.expected.json') if not p.with_name(p.name[:-len('.expected.json')] + '.html').exists()]
    for name in orphans:
        failures += 1
        print('%s: no page' % name)
    print('%d pages, %d with problems' % (len(pages), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
