#!/usr/bin/env python3
"""Checks the libraries' links against their includes and ranks, and the core's test programs
against the tiers, on the link map the build writes (saffin-link-map.json in the build folder):

- a library links another exactly when one of its files includes one of the other's headers
  (no link without an include, no include without a link);
- every core library has a rank and links and includes only core libraries of a lower rank;
- a test program test_core_* links, directly or through others, no ui or apps library;
- the library diagram of docs/ARCHITECTURE.md draws exactly the links between the tiered targets.

usage: check_library_links.py LINK_MAP SOURCE_DIR
       check_library_links.py --self-test
Exit status 1 and one line per fault."""
import json
import os
import re
import sys

from source_tree import TIERS, report, scratch_tree, self_test_result

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def read_map(path):
    with open(path, encoding='utf-8') as lines:
        return {entry['target']: entry for entry in map(json.loads, filter(str.strip, lines))}


def relative_source(root, entry, source):
    path = source if os.path.isabs(source) else os.path.join(root, entry['folder'], source)
    return os.path.relpath(path, root).replace(os.sep, '/')


def link_faults(targets, root):
    tiered = {name: entry for name, entry in targets.items() if entry['tier'] in TIERS}
    owner, files = {}, {}
    for name, entry in tiered.items():
        # Files the build generates (resources, moc) lie outside the source tree and include nothing of it.
        files[name] = [relative for relative in (relative_source(root, entry, source) for source in entry['sources'])
                       if not relative.startswith('../')]
        for relative in files[name]:
            owner[relative] = name
    faults = []
    for name, entry in sorted(tiered.items()):
        included = set()
        for relative in files[name]:
            with open(os.path.join(root, relative), encoding='utf-8') as source:
                headers = INCLUDE.findall(source.read())
            for header in headers:
                if header.split('/', 1)[0] not in TIERS:
                    continue
                if header not in owner:
                    faults.append(f'{relative}: includes {header}, which no library lists')
                elif owner[header] != name:
                    included.add(owner[header])
        linked = {link for link in entry['links'] if link in tiered}
        faults += [f'{name} includes {other} without linking it' for other in sorted(included - linked)]
        faults += [f'{name} links {other} but includes none of its headers' for other in sorted(linked - included)]
        faults += rank_faults(name, entry, included | linked, tiered)
    return faults


def rank_faults(name, entry, reached, tiered):
    if entry['tier'] != 'core':
        return []
    if entry['rank'] is None:
        return [f'{name} (core) has no rank']
    return [f'{name} (rank {entry["rank"]}) reaches {other} (rank {tiered[other]["rank"]}): only lower ranks'
            for other in sorted(reached)
            if tiered[other]['tier'] == 'core' and tiered[other]['rank'] is not None
            and tiered[other]['rank'] >= entry['rank']]


def test_faults(targets):
    faults = []
    for name in sorted(targets):
        if not name.startswith('test_core_'):
            continue
        seen, queue = set(), [name]
        while queue:
            for link in targets.get(queue.pop(), {}).get('links', []):
                if link in targets and link not in seen:
                    seen.add(link)
                    queue.append(link)
        faults += [f'{name} links {other} ({targets[other]["tier"]}): a core test runs without windows'
                   for other in sorted(seen) if targets[other]['tier'] in ('ui', 'apps')]
    return faults


MERMAID_NODE = re.compile(r'(\w+)\["([\w-]+)"\]')
MERMAID_EDGE = re.compile(r'^\s*(\w+)\s*-->\s*(.+)$', re.MULTILINE)


def diagram_faults(targets, root):
    guide = os.path.join(root, 'docs', 'ARCHITECTURE.md')
    if not os.path.exists(guide):
        return []
    with open(guide, encoding='utf-8') as text:
        block = text.read().split('```mermaid', 1)[1].split('```', 1)[0]
    target_of = {node: target for node, target in MERMAID_NODE.findall(block)}
    drawn = {(target_of[a], target_of[b.strip()]) for a, ends in MERMAID_EDGE.findall(block) for b in ends.split('&')}
    tiered = {name for name, entry in targets.items() if entry['tier'] in TIERS}
    built = {(name, link) for name in tiered for link in targets[name]['links'] if link in tiered}
    return ([f'the guide\'s diagram draws {a} --> {b}, which the build does not link' for a, b in sorted(drawn - built)] +
            [f'the guide\'s diagram lacks {a} --> {b}' for a, b in sorted(built - drawn)])


def self_test():
    """Each kind of planted fault is refused, and a tree that keeps the rules passes."""
    tree = {
        'core/common/Base.h': '', 'core/common/Base.cpp': '#include "core/common/Base.h"\n',
        'core/store/Store.h': '#include "core/common/Base.h"\n',
        'core/store/Store.cpp': '#include "core/store/Store.h"\n#include "core/pages/Page.h"\n',
        'core/pages/Page.h': '', 'core/pages/Page.cpp': '#include "core/store/Store.h"\n',
        'ui/common/View.cpp': '#include "core/store/Store.h"\n#include <QWidget>\n',
    }
    def entry(target, tier, rank, folder, sources, links):
        return {'target': target, 'tier': tier, 'rank': rank, 'folder': folder, 'sources': sources, 'links': links}
    targets = {
        'common': entry('common', 'core', 0, 'core/common', ['Base.h', 'Base.cpp'], ['Qt6::Core']),
        'store': entry('store', 'core', 1, 'core/store', ['Store.h', 'Store.cpp'], ['common']),
        'pages': entry('pages', 'core', 2, 'core/pages', ['Page.h', 'Page.cpp'], ['store', 'common']),
        'view': entry('view', 'ui', None, 'ui/common', ['View.cpp'], ['store']),
        'unranked': entry('unranked', 'core', None, 'core/pages', [], []),
        'test_core_pages': entry('test_core_pages', '', None, 'tests', [], ['pages', 'support']),
        'support': entry('support', '', None, 'tests', [], ['view']),
        'test_core_store': entry('test_core_store', '', None, 'tests', [], ['store']),
    }
    with scratch_tree(tree) as root:
        found = link_faults(targets, root) + test_faults(targets)
    expected = [
        'pages links common but includes none of its headers',
        'store includes pages without linking it',
        'store (rank 1) reaches pages (rank 2): only lower ranks',
        'unranked (core) has no rank',
        'test_core_pages links view (ui): a core test runs without windows',
    ]
    return self_test_result(sorted(found), sorted(expected), 'every planted fault was refused; the rest passed')


def main(argv):
    if len(argv) == 2 and argv[1] == '--self-test':
        return self_test()
    if len(argv) != 3:
        print(__doc__)
        return 2
    targets = read_map(argv[1])
    return report(link_faults(targets, argv[2]) + test_faults(targets) + diagram_faults(targets, argv[2]))


if __name__ == '__main__':
    sys.exit(main(sys.argv))
