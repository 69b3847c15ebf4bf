#!/usr/bin/env python3
"""Checks that no files include each other in a loop, a header and its source counted as one unit
(core/store/RecipeStore.h and .cpp are "core/store/RecipeStore"), as a reader meets them.

usage: check_include_loops.py SOURCE_DIR
       check_include_loops.py --self-test
Exit status 1 and one line per loop, with the includes that close it, when there is one."""
import os
import re
import sys

from source_tree import report, scratch_tree, self_test_result, source_files

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def include_graph(root):
    """Unit -> the other units its header or source includes."""
    graph = {}
    for relative, text in source_files(root):
        unit = os.path.splitext(relative)[0]
        included = {os.path.splitext(h)[0] for h in INCLUDE.findall(text)}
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


def loop_lines(root):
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
    with scratch_tree(tree) as root:
        found = loops(include_graph(root))
    expected = [['core/store/A', 'core/store/B', 'core/store/C'], ['ui/main/D', 'ui/main/E']]
    return self_test_result(found, expected, 'both planted loops were found; the chain without a way back passed')


def main(argv):
    if len(argv) == 2 and argv[1] == '--self-test':
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    return report(loop_lines(argv[1]))


if __name__ == '__main__':
    sys.exit(main(sys.argv))
