#!/usr/bin/env python3
"""Checks that no files include each other in a loop, a header and its source counted as one unit
(core/store/RecipeStore.h and .cpp are "core/store/RecipeStore"), as a reader meets them.

usage: check_include_loops.py SOURCE_DIR
       check_include_loops.py --self-test
Exit status 1 and one line per loop, with the includes that close it, when there is one."""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
TIERS = ('core', 'ui', 'apps')


def include_graph(root):
    """Unit -> the other units its header or source includes."""
    graph = {}
    for tier in TIERS:
        for folder, _, files in os.walk(os.path.join(root, tier)):
            for name in files:
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                unit = os.path.splitext(os.path.relpath(path, root).replace(os.sep, '/'))[0]
                with open(path, encoding='utf-8') as source:
                    included = {os.path.splitext(h)[0] for h in INCLUDE.findall(source.read())}
                graph.setdefault(unit, set()).update(included - {unit})
    return {unit: {u for u in included if u in graph} for unit, included in graph.items()}


def loops(graph):
    """The strongly connected groups of more than one unit (Tarjan's algorithm, without recursion)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, edges = work[-1]
            following = next(edges, None)
            if following is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == unit:
                            break
                    if len(group) > 1:
                        found.append(sorted(group))
            elif following not in index:
                index[following] = low[following] = counter
                counter += 1
                stack.append(following)
                on_stack.add(following)
                work.append((following, iter(sorted(graph[following]))))
            elif following in on_stack:
                low[unit] = min(low[unit], index[following])
    return sorted(found)


def report(root):
    graph = include_graph(root)
    lines = []
    for group in loops(graph):
        lines.append('include loop: ' + ' '.join(group))
        for unit in group:
            for target in sorted(graph[unit] & set(group)):
                lines.append(f'  {unit} includes {target}')
    return lines


def self_test():
    """A planted loop through three units and one between a header and another's source are
    refused; a header included by its own source and a chain without a way back pass."""
    tree = {
        'core/store/A.h': '#include "core/store/B.h"\n',
        'core/store/B.cpp': '#include "core/store/B.h"\n#include "core/store/C.h"\n',
        'core/store/C.cpp': '#include "core/store/A.h"\n',
        'ui/main/D.h': '',
        'ui/main/D.cpp': '#include "ui/main/D.h"\n#include "ui/main/E.h"\n',
        'ui/main/E.cpp': '#include "ui/main/D.h"\n',
        'apps/saffin/F.cpp': '#include "apps/saffin/F.h"\n#include "core/store/A.h"\n#include <QString>\n',
        'apps/saffin/F.h': '',
    }
    with tempfile.TemporaryDirectory() as root:
        for relative, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), 'w', encoding='utf-8') as out:
                out.write(text)
        found = loops(include_graph(root))
    expected = [['core/store/A', 'core/store/B', 'core/store/C'], ['ui/main/D', 'ui/main/E']]
    if found != expected:
        print('expected loops:', expected, 'got:', found)
        return 1
    print('both planted loops were found; the chain without a way back passed')
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == '--self-test':
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    lines = report(argv[1])
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
